// The console reporter of kelimage-bench: prints each benchmark as usual, keeps the medians,
// and after the run prints the summary rows and notes that the benchmark files declared.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench_summary.h"

namespace kelbench {

struct Measured {
  double seconds = 0;
  std::map<std::string, double> counters;
};
using Measurements = std::map<std::string, Measured>;

// A note printed after the rows, for figures that are no single ratio (the peers, the kernels).
using SummaryNote = void (*)(const Measurements&);
struct SummaryNotes {
  explicit SummaryNotes(SummaryNote note);
};

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  bool Value(const SummaryRow& row, double& value) const;
  void PrintNotes() const;
  Measurements measured_;
};

}  // namespace kelbench
