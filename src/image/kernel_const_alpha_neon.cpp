// Constant alpha on NEON. Without a key every byte is mixed alike, so the row is read as plain
// bytes, sixteen at a time; with a key the pixels are split into planes to find the keyed
// lanes, which keep the destination. Tails go to the reference loops.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_neon_p.h"

namespace kel {

void ConstAlphaRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const uint8x16_t a = vdupq_n_u8(static_cast<std::uint8_t>(alpha));
  const int bytes = count * 3;
  int i = 0;
  for (; i + 16 <= bytes; i += 16) vst1q_u8(dst + i, neon::Mix(vld1q_u8(src + i), vld1q_u8(dst + i), a));
  for (; i < bytes; ++i) dst[i] = MixChannel(src[i], dst[i], alpha);
}

void ConstAlphaKeyRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const uint8x16_t a = vdupq_n_u8(static_cast<std::uint8_t>(alpha));
  const uint8x16_t blue = vdupq_n_u8(key.blue), green = vdupq_n_u8(key.green), red = vdupq_n_u8(key.red);
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 48) {
    const uint8x16x3_t s = vld3q_u8(src);
    const uint8x16_t keyed = neon::KeyMask(s, blue, green, red);
    if (neon::AllSet(keyed)) continue;
    uint8x16x3_t d = vld3q_u8(dst);
    for (int c = 0; c < 3; ++c) d.val[c] = vbslq_u8(keyed, d.val[c], neon::Mix(s.val[c], d.val[c], a));
    vst3q_u8(dst, d);
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
