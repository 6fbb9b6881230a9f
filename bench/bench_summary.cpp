// Collects the medians of a run and prints the declared summary rows after it.
#include "bench_summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_summary_reporter.h"

namespace kelbench {
namespace {

std::vector<SummaryRow>& Rows() {
  static std::vector<SummaryRow> rows;
  return rows;
}

}  // namespace

SummaryRows::SummaryRows(std::initializer_list<SummaryRow> rows) {
  Rows().insert(Rows().end(), rows.begin(), rows.end());
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions, only the medians count (single runs when aggregates are not reported).
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
    if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
    if (run.error_occurred) continue;  // skipped (no display, ...): the row reads "not run"
    Measured& measured = measured_[run.run_name.str()];
    measured.seconds = run.GetAdjustedRealTime();
    for (const auto& counter : run.counters) measured.counters[counter.first] = counter.second.value;
  }
}

bool SummaryReporter::Value(const SummaryRow& row, double& value) const {
  auto first = measured_.find(row.first);
  if (first == measured_.end()) return false;
  if (row.counter) {
    auto counter = first->second.counters.find(row.counter);
    if (counter == first->second.counters.end()) return false;
    value = counter->second;
    return true;
  }
  auto second = measured_.find(row.second);
  if (second == measured_.end() || second->second.seconds <= 0) return false;
  value = first->second.seconds / second->second.seconds;
  return true;
}

// Every row is a ratio; it reads best as a percentage beside its target. Rows whose benchmarks
// did not run (a --benchmark_filter left them out) are not printed, nor is a section none of
// whose rows ran.
void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::string section;
  for (const SummaryRow& row : Rows()) {
    double value = 0;
    if (!Value(row, value)) continue;
    if (section != row.section) {
      section = row.section;
      std::printf("\n%s\n", section.c_str());
    }
    const char* relation = row.goal == Goal::AtLeast ? "at least" : "at most";
    const bool met = row.goal == Goal::AtLeast ? value >= row.target : value <= row.target;
    std::printf("  %-44s %7.0f%%   target: %s %.0f%%%s\n", row.label, value * 100, relation, row.target * 100,
                met ? "" : ", missed in this run");
  }
  PrintNotes();
}

}  // namespace kelbench

namespace kelbench {
namespace {

std::vector<SummaryNote>& Notes() {
  static std::vector<SummaryNote> notes;
  return notes;
}

}  // namespace

SummaryNotes::SummaryNotes(SummaryNote note) { Notes().push_back(note); }

void SummaryReporter::PrintNotes() const {
  for (SummaryNote note : Notes()) note(measured_);
}

}  // namespace kelbench
