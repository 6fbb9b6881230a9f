// Per-pixel alpha faded by a constant c (0..254) on NEON: the effective alpha
// floor(alpha * c / 256) is the high byte of the 16-bit product, at most 253, so every lane
// takes the formula and none is a copy. Steps whose effective alpha is 0 throughout are skipped.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_neon_p.h"

namespace kel {

void PixelAlphaFadeRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const uint8x16_t c = vdupq_n_u8(static_cast<std::uint8_t>(alpha));
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 64) {
    const uint8x16x4_t s = vld4q_u8(src);
    const uint8x16_t effective =
        vshrn_high_n_u16(vshrn_n_u16(vmull_u8(vget_low_u8(s.val[3]), vget_low_u8(c)), 8), vmull_high_u8(s.val[3], c), 8);
    if (neon::NoneSet(effective)) continue;
    uint8x16x3_t d = vld3q_u8(dst);
    for (int ch = 0; ch < 3; ++ch) d.val[ch] = neon::Mix(s.val[ch], d.val[ch], effective);
    vst3q_u8(dst, d);
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
