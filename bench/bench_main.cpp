// kelimage-bench's entry point: Google Benchmark with the summary reporter. Colour goes only to
// a terminal, as --benchmark_color=auto does: a file or a pipe gets plain text.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_summary_reporter.h"

namespace {

// --benchmark_color=true|false|auto (auto, the default: colour when stdout is a terminal).
bool WantsColour(int argc, char** argv) {
  std::string choice = "auto";
  const char* flag = "--benchmark_color=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) choice = argv[i] + std::strlen(flag);
  }
  if (choice == "true" || choice == "yes" || choice == "1") return true;
  if (choice == "false" || choice == "no" || choice == "0") return false;
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) && term != nullptr && std::strcmp(term, "dumb") != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool colour = WantsColour(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelbench::SummaryReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                            : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
