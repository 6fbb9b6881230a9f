// Colour key, AVX2: 32 pixels (96 bytes) a step, then eight, then the scalar loop. A step
// whose pixels are all key colour costs no destination access; one with no key pixel is a
// plain copy; mixed steps select per byte.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

void ColorKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  const avx2::KeyTest96 test(key);
  int i = 0;
  for (; i + 32 <= count; i += 32, dst += 96, src += 96) {
    const __m256i s0 = avx2::LoadAt(src), s1 = avx2::LoadAt(src + 32), s2 = avx2::LoadAt(src + 64);
    const avx2::DrawMask96 draw = test.Test(s0, s1, s2);
    if (draw.None()) continue;
    if (draw.All()) {
      avx2::StoreAt(dst, s0), avx2::StoreAt(dst + 32, s1), avx2::StoreAt(dst + 64, s2);
      continue;
    }
    const std::uint32_t m0 = static_cast<std::uint32_t>(draw.low), m1 = static_cast<std::uint32_t>(draw.low >> 32);
    avx2::StoreAt(dst, _mm256_blendv_epi8(avx2::LoadAt(dst), s0, avx2::BytesFromBits(m0)));
    avx2::StoreAt(dst + 32, _mm256_blendv_epi8(avx2::LoadAt(dst + 32), s1, avx2::BytesFromBits(m1)));
    avx2::StoreAt(dst + 64, _mm256_blendv_epi8(avx2::LoadAt(dst + 64), s2, avx2::BytesFromBits(draw.high)));
  }
  for (; i + 8 <= count; i += 8, dst += 24, src += 24) {
    const __m256i isKey = _mm256_cmpeq_epi32(avx2::Load8Rgb(src), keyLanes);
    const int keyed = avx2::LaneMask(isKey);
    if (keyed == 0xFF) continue;
    const __m256i source = avx2::Load24(src);
    if (keyed == 0) {
      avx2::Store24(dst, source);
      continue;
    }
    avx2::Store24(dst, _mm256_blendv_epi8(source, avx2::Load24(dst), avx2::PackRgb(isKey)));
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
