// One memcpy of a buffer, timed (see memcpy_clock.h).
#include "memcpy_clock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelbench {

double MemcpySeconds(std::size_t bytes) {
  static std::vector<std::uint8_t> from, to;
  if (from.size() < bytes) {
    from.assign(bytes, 1);
    to.assign(bytes, 2);
  }
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  int copies = 0;
  do {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
    ++copies;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < 0.1);
  return elapsed / copies;
}

}  // namespace kelbench
