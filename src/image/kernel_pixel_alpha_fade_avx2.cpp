// Per-pixel alpha faded by a constant alpha c, AVX2: eight pixels a step. The effective alpha
// A = (alpha * c) >> 8 is 0 exactly when alpha <= 255 / c, which lets whole steps be skipped
// before any arithmetic; A never reaches 255, so nothing is copied outright.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {
namespace {

// Twice the effective weight of each pixel, 2 * ((alpha * c) >> 8); alpha * c < 2^16, so the
// 16-bit multiply of the 32-bit lanes (high halves zero) is exact.
inline __m256i TwiceFadedWeights(__m256i source, __m256i fade) {
  const __m256i effective = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(source, 24), fade), 8);
  return _mm256_add_epi32(effective, effective);
}

}  // namespace

void PixelAlphaFadeRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  const __m256i fade = _mm256_set1_epi32(alpha);
  const __m256i invisible = _mm256_set1_epi32(255 / alpha);
  int i = 0;
  for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i shown = _mm256_cmpgt_epi32(_mm256_srli_epi32(source, 24), invisible);
    _mm_prefetch(reinterpret_cast<const char*>(dst + 768), _MM_HINT_T0);  // transparent runs break the stream
    if (_mm256_testz_si256(shown, shown)) continue;
    avx2::Store24(dst, avx2::PackRgb(avx2::MixEightOver(source, dst, TwiceFadedWeights(source, fade))));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
