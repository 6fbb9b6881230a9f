// Colour key, AVX2: eight pixels a step. A step whose pixels are all key colour costs no
// destination access; one with no key pixel is a plain copy; mixed steps select per byte.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

void ColorKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  int i = 0;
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
