#pragma once
// The rectangle scan over vectors of 16-bit lanes whose comparisons give a byte mask (SSE2,
// AVX2): one loop, instantiated in each instruction set's own file with that file's flags.
// `Isa` gives the vector type and Splat, Load, Greater, Or and ByteMask (two bits a lane).
#include <cstdint>

#include "geometry/rect_scan_p.h"

namespace kel {

template <typename Isa>
std::size_t MeetScanByteMasks(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  const auto qLeft = Isa::Splat(q.left), qTop = Isa::Splat(q.top);
  const auto qRight = Isa::Splat(q.right), qBottom = Isa::Splat(q.bottom);
  constexpr std::uint32_t kEvenBits = Isa::kLanes == 16 ? 0x55555555u : 0x5555u;
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; i += Isa::kLanes) {
    // Apart when left > q.right, q.left > right, top > q.bottom or q.top > bottom.
    auto apart = Isa::Greater(Isa::Load(c.left + i), qRight);
    apart = Isa::Or(apart, Isa::Greater(qLeft, Isa::Load(c.right + i)));
    apart = Isa::Or(apart, Isa::Greater(Isa::Load(c.top + i), qBottom));
    apart = Isa::Or(apart, Isa::Greater(qTop, Isa::Load(c.bottom + i)));
    // Two mask bits a rectangle: the even ones are enough.
    for (std::uint32_t meet = ~Isa::ByteMask(apart) & kEvenBits; meet != 0; meet &= meet - 1) {
      out[found++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(meet)) / 2;
    }
  }
  return found;
}

}  // namespace kel
