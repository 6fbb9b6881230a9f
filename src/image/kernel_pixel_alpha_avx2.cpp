// Per-pixel alpha, AVX2: sixteen BGRA pixels a step into sixteen BGR pixels. Steps whose
// alphas are all 0 are skipped and steps whose alphas are all 255 are copied, both without
// arithmetic; other steps mix on 16-bit lanes with weight w = alpha, 256 for alpha 255.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {
namespace {

// Each pixel's alpha word repeated over its four 16-bit lanes (pixels widened two per half).
inline __m256i SpreadAlpha(__m256i widened) {
  const __m256i pick = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                        6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(widened, pick);
}

// Alpha 255 weighs 256, so that it copies exactly.
inline __m256i WeightOf(__m256i alpha) {
  return _mm256_sub_epi16(alpha, _mm256_cmpeq_epi16(alpha, _mm256_set1_epi16(255)));
}

inline __m256i MixPixels(__m256i source, __m256i dest) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i sLow = _mm256_unpacklo_epi8(source, zero);
  const __m256i sHigh = _mm256_unpackhi_epi8(source, zero);
  const __m256i low = avx2::Mix16(sLow, _mm256_unpacklo_epi8(dest, zero), WeightOf(SpreadAlpha(sLow)));
  const __m256i high = avx2::Mix16(sHigh, _mm256_unpackhi_epi8(dest, zero), WeightOf(SpreadAlpha(sHigh)));
  return _mm256_packus_epi16(low, high);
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
    avx2::Store24(dst, avx2::PackRgb(MixPixels(first, avx2::Load8Rgb(dst))));
    avx2::Store24(dst + 24, avx2::PackRgb(MixPixels(second, avx2::Load8Rgb(dst + 24))));
  }
  for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    if (_mm256_testz_si256(source, alphaBytes)) continue;
    avx2::Store24(dst, avx2::PackRgb(MixPixels(source, avx2::Load8Rgb(dst))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
