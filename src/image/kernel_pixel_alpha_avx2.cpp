// Per-pixel alpha, AVX2: 32 BGRA pixels a step into 32 BGR pixels, mixed in the destination's
// own byte order (simd_avx2_pixel_p.h). Steps whose alphas are all 0 are skipped and steps
// whose alphas are all 255 are copied, both without arithmetic; other steps mix every byte
// with weight w = alpha, 256 for alpha 255. Rows shorter than 16 pixels go eight pixels at a
// time in 32-bit pixel lanes, then to the reference loop.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"
#include "image/simd_avx2_pixel_p.h"

namespace kel {
namespace {

// Alpha words 257 * alpha to weights alpha, 256 for alpha 255 (a copy): floor((257 * alpha + 1)
// / 256), the rounded-up half by avg less seven more bits. No constant but zero.
struct AlphaWeights {
  static constexpr bool kAlphaTwice = true;
  __m256i operator()(__m256i alpha) const { return _mm256_srli_epi16(_mm256_avg_epu16(alpha, _mm256_setzero_si256()), 7); }
};

// Twice the weight of each pixel lane: 2 * alpha, 512 for alpha 255.
inline __m256i TwiceAlphaWeights(__m256i source) {
  const __m256i alpha = _mm256_srli_epi32(source, 24);
  const __m256i weight = _mm256_sub_epi32(alpha, _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
  return _mm256_add_epi32(weight, weight);
}

struct PixelAlphaKernel {
  using Weigh = AlphaWeights;
  Weigh weigh;
  __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));

  avx2::alpha::StepKind Classify(__m256i any, __m256i all, __m256i) const {
    if (_mm256_testz_si256(any, alphaBytes)) return avx2::alpha::StepKind::kSkip;
    return _mm256_testc_si256(all, alphaBytes) ? avx2::alpha::StepKind::kCopy : avx2::alpha::StepKind::kMix;
  }

  void ShortRow(std::uint8_t* dst, const std::uint8_t* src, int count) const {
    int i = 0;
    for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
      const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
      if (_mm256_testz_si256(source, alphaBytes)) continue;
      avx2::Store24(dst, avx2::PackRgb(avx2::MixEightOver(source, dst, TwiceAlphaWeights(source))));
    }
    PixelAlphaRowReference(dst, src, count - i);
  }
};

}  // namespace

void PixelAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count) {
  avx2::alpha::MixRow(dst, src, count, PixelAlphaKernel{});
}

}  // namespace kel
