// Colour key on NEON, sixteen pixels a step: keyed lanes keep the destination's bytes, the
// others take the source's. A step with no key is stored straight from the source and a step
// all key is left alone; the last count % 16 pixels go to the reference loop.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_neon_p.h"

namespace kel {

void ColorKeyRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const uint8x16_t blue = vdupq_n_u8(key.blue), green = vdupq_n_u8(key.green), red = vdupq_n_u8(key.red);
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 48) {
    const uint8x16x3_t s = vld3q_u8(src);
    const uint8x16_t keyed = neon::KeyMask(s, blue, green, red);
    if (neon::AllSet(keyed)) continue;
    if (neon::NoneSet(keyed)) {
      vst3q_u8(dst, s);
      continue;
    }
    uint8x16x3_t d = vld3q_u8(dst);
    for (int c = 0; c < 3; ++c) d.val[c] = vbslq_u8(keyed, d.val[c], s.val[c]);
    vst3q_u8(dst, d);
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
