// Per-pixel alpha faded by a constant alpha c, AVX2: sixteen pixels a step, then eight. The
// effective alpha A = (alpha * c) >> 8 is 0 exactly when alpha <= 255 / c, which lets whole
// steps be skipped before any arithmetic; A never reaches 255, so nothing is copied outright.
// Sixteen pixels share one test, one branch and one fetch ahead (48 destination bytes).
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

// All ones on the lanes whose effective alpha is not 0.
inline __m256i Shown(__m256i source, __m256i invisible) {
  return _mm256_cmpgt_epi32(_mm256_srli_epi32(source, 24), invisible);
}

inline __m256i MixPixels(__m256i source, const std::uint8_t* dst, __m256i fade) {
  return avx2::PackRgb(avx2::MixEightOver(source, dst, TwiceFadedWeights(source, fade)));
}

}  // namespace

void PixelAlphaFadeRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  const __m256i fade = _mm256_set1_epi32(alpha);
  const __m256i invisible = _mm256_set1_epi32(255 / alpha);
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 64) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 32));
    const __m256i shown = _mm256_or_si256(Shown(first, invisible), Shown(second, invisible));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 768), _MM_HINT_T0);  // transparent runs break the stream
    if (_mm256_testz_si256(shown, shown)) continue;
    // Both halves read the destination before either is written back.
    const __m256i low = MixPixels(first, dst, fade), high = MixPixels(second, dst + 24, fade);
    avx2::Store24(dst, low);
    avx2::Store24(dst + 24, high);
  }
  for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i shown = Shown(source, invisible);
    if (_mm256_testz_si256(shown, shown)) continue;
    avx2::Store24(dst, MixPixels(source, dst, fade));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
