// Per-pixel alpha on NEON, sixteen BGRA source pixels a step split into planes (vld4q_u8):
// alpha 255 lanes take the source, the others the formula (alpha 0 gives the destination back
// unchanged). Steps all transparent are skipped, steps all opaque stored from the source.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_neon_p.h"

namespace kel {

void PixelAlphaRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const uint8x16_t opaque = vdupq_n_u8(255);
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 64) {
    const uint8x16x4_t s = vld4q_u8(src);
    const uint8x16_t alpha = s.val[3];
    if (neon::NoneSet(alpha)) continue;
    const uint8x16x3_t colour = {{s.val[0], s.val[1], s.val[2]}};
    const uint8x16_t copied = vceqq_u8(alpha, opaque);
    if (neon::AllSet(copied)) {
      vst3q_u8(dst, colour);
      continue;
    }
    uint8x16x3_t d = vld3q_u8(dst);
    for (int c = 0; c < 3; ++c) d.val[c] = vbslq_u8(copied, colour.val[c], neon::Mix(colour.val[c], d.val[c], alpha));
    vst3q_u8(dst, d);
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
