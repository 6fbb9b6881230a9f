#pragma once
// NEON helpers shared by the aarch64 pixel loops (NEON is part of every aarch64 processor, so
// these files need no flags and no run-time check). Sixteen pixels a step: vld3q_u8 splits
// 24-bit pixels into blue, green and red planes, vld4q_u8 splits BGRA ones, vst3q_u8 joins
// the planes again.
#include <arm_neon.h>

#include <cstdint>

namespace kel {
namespace neon {

// Sixteen bytes at once, per byte: (s * a + d * (255 - a) + d) >> 8, which is
// (s * a + d * (256 - a)) >> 8 = d + floor((s - d) * a / 256) for a in 0..255. Writing 256 - a
// as (255 - a) + 1 keeps every factor a byte (vmull_u8/vmlal_u8); the sum is at most
// 255 * 256 and fits the 16-bit lanes. An alpha byte of 255 means a copy, which callers
// select apart: this returns the formula with weight 255.
inline uint8x16_t Mix(uint8x16_t s, uint8x16_t d, uint8x16_t a) {
  const uint8x16_t rest = vmvnq_u8(a);  // 255 - a
  uint16x8_t low = vmull_u8(vget_low_u8(s), vget_low_u8(a));
  low = vmlal_u8(low, vget_low_u8(d), vget_low_u8(rest));
  low = vaddw_u8(low, vget_low_u8(d));
  uint16x8_t high = vmull_high_u8(s, a);
  high = vmlal_high_u8(high, d, rest);
  high = vaddw_high_u8(high, d);
  return vshrn_high_n_u16(vshrn_n_u16(low, 8), high, 8);
}

// All ones in the lanes whose pixel equals the key.
inline uint8x16_t KeyMask(const uint8x16x3_t& s, uint8x16_t blue, uint8x16_t green, uint8x16_t red) {
  return vandq_u8(vandq_u8(vceqq_u8(s.val[0], blue), vceqq_u8(s.val[1], green)), vceqq_u8(s.val[2], red));
}

inline bool AllSet(uint8x16_t mask) { return vminvq_u8(mask) == 0xFF; }
inline bool NoneSet(uint8x16_t mask) { return vmaxvq_u8(mask) == 0; }

}  // namespace neon
}  // namespace kel
