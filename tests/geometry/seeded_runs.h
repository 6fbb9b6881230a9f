#pragma once
// Seeded random sequences that replay alone: case i is seeded with i, KEL_ZANG_SEED=i runs only
// that case, and the first five failures are reported with the seed and step the runner names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace keltest {

// `run` returns "" for a sequence that holds, else what went wrong.
template <typename Run>
void RunSeededSequences(std::uint32_t count, Run run) {
  std::uint32_t first = 0;
  if (const char* one = std::getenv("KEL_ZANG_SEED")) {
    first = static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10));
    count = 1;
  }
  int failures = 0;
  for (std::uint32_t seed = first; seed < first + count && failures < 5; ++seed) {
    const std::string problem = run(seed);
    if (!problem.empty()) {
      ADD_FAILURE() << problem;
      ++failures;
    }
  }
}

}  // namespace keltest
