// Per-pixel alpha, AVX2: sixteen BGRA pixels a step into sixteen BGR pixels. Steps whose
// alphas are all 0 are skipped and steps whose alphas are all 255 are copied, both without
// arithmetic; other steps mix on 16-bit lanes with weight w = alpha, 256 for alpha 255, the
// weights worked out once per pixel before they are spread over the pixel's channels.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {
namespace {

// Twice the weight of each pixel: 2 * alpha, 512 for alpha 255 (weight 256 copies exactly).
inline __m256i TwiceAlphaWeights(__m256i source) {
  const __m256i alpha = _mm256_srli_epi32(source, 24);
  const __m256i weight = _mm256_sub_epi32(alpha, _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
  return _mm256_add_epi32(weight, weight);
}

inline __m256i MixPixels(__m256i source, const std::uint8_t* dst) {
  return avx2::MixEightOver(source, dst, TwiceAlphaWeights(source));
}

}  // namespace

void PixelAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 16 <= count; i += 16, dst += 48, src += 64) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 32));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 768), _MM_HINT_T0);  // transparent runs break the stream
    if (_mm256_testz_si256(_mm256_or_si256(first, second), alphaBytes)) continue;
    if (_mm256_testc_si256(_mm256_and_si256(first, second), alphaBytes)) {
      avx2::Store24(dst, avx2::PackRgb(first));
      avx2::Store24(dst + 24, avx2::PackRgb(second));
      continue;
    }
    // Weights 0 and 256 leave d and copy s exactly, so mixed steps need no per-pixel branch.
    avx2::Store24(dst, avx2::PackRgb(MixPixels(first, dst)));
    avx2::Store24(dst + 24, avx2::PackRgb(MixPixels(second, dst + 24)));
  }
  for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    if (_mm256_testz_si256(source, alphaBytes)) continue;
    avx2::Store24(dst, avx2::PackRgb(MixPixels(source, dst)));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
