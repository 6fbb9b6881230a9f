#pragma once
// The yardstick of the memory-bound figures: one memcpy of a buffer, timed right beside the
// loop it is compared with. On a shared machine the speed of memory drifts within a run, so a
// memcpy measured once, in a benchmark of its own, would count that drift against the job.
#include <cstddef>

namespace kelbench {

// Mean seconds of one memcpy of `bytes` between two buffers of its own, repeated for at least
// a tenth of a second.
double MemcpySeconds(std::size_t bytes);

}  // namespace kelbench
