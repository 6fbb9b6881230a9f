// The closing summary of kelimage-bench: every benchmark file declares the figures it owes
// (a ratio of two benchmarks of the same run, or a counter one benchmark reports) with a target,
// and the summary prints them by section after the run, measured beside the target.
#pragma once

#include <initializer_list>

namespace kelbench {

enum class Goal { AtLeast, AtMost };

// One line of the summary. Without `counter`: the value is the real time of `first` divided by
// the real time of `second` (medians when repetitions are asked for). With `counter`: the value
// is that counter of `first`, and `second` is unused.
struct SummaryRow {
  const char* section;
  const char* label;
  const char* first;
  const char* second;
  Goal goal;
  double target;
  const char* counter = nullptr;
};

// Declares rows at static initialisation: `const kelbench::SummaryRows rows{{...}, {...}};`.
struct SummaryRows {
  SummaryRows(std::initializer_list<SummaryRow> rows);
};

}  // namespace kelbench
