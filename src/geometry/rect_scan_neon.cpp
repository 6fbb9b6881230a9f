// The rectangle scan eight at a time (NEON). The comparisons give all-ones 16-bit lanes; each
// lane is narrowed to a byte, keeps its own bit of 1, 2, 4 ... 128, and the across-vector sum
// of the eight bytes is the mask of the rectangles apart from the query.
#include <arm_neon.h>

#include "geometry/rect_scan_p.h"

namespace kel {

std::size_t MeetScanNeon(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  const int16x8_t qLeft = vdupq_n_s16(q.left), qTop = vdupq_n_s16(q.top);
  const int16x8_t qRight = vdupq_n_s16(q.right), qBottom = vdupq_n_s16(q.bottom);
  static const std::uint8_t kLaneBits[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x8_t laneBits = vld1_u8(kLaneBits);
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; i += 8) {
    // Apart when left > q.right, q.left > right, top > q.bottom or q.top > bottom.
    uint16x8_t apart = vcgtq_s16(vld1q_s16(c.left + i), qRight);
    apart = vorrq_u16(apart, vcgtq_s16(qLeft, vld1q_s16(c.right + i)));
    apart = vorrq_u16(apart, vcgtq_s16(vld1q_s16(c.top + i), qBottom));
    apart = vorrq_u16(apart, vcgtq_s16(qTop, vld1q_s16(c.bottom + i)));
    const std::uint32_t apartBits = vaddv_u8(vand_u8(vmovn_u16(apart), laneBits));
    for (std::uint32_t meet = ~apartBits & 0xFFu; meet != 0; meet &= meet - 1) {
      out[found++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(meet));
    }
  }
  return found;
}

}  // namespace kel
