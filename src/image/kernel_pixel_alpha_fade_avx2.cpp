// Per-pixel alpha faded by a constant alpha c, AVX2: 32 pixels a step, mixed in the
// destination's own byte order (simd_avx2_pixel_p.h). The effective alpha A = (alpha * c) >> 8
// is 0 exactly when alpha <= 255 / c, which lets whole steps be skipped before any arithmetic;
// A never reaches 255, so nothing is copied outright. Rows shorter than 16 pixels go eight
// pixels at a time in 32-bit pixel lanes, then to the reference loop.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"
#include "image/simd_avx2_pixel_p.h"

namespace kel {
namespace {

// Alpha words to weights (alpha * c) >> 8: the high half of alpha times c << 8 (below 2^16).
struct FadedWeights {
  static constexpr bool kAlphaTwice = false;
  explicit FadedWeights(int fade) : scaled(_mm256_set1_epi16(static_cast<short>(fade << 8))) {}
  __m256i operator()(__m256i alpha) const { return _mm256_mulhi_epu16(alpha, scaled); }
  __m256i scaled;
};

// Twice the effective weight of each pixel lane, 2 * ((alpha * c) >> 8); alpha * c < 2^16, so
// the 16-bit multiply of the 32-bit lanes (high halves zero) is exact.
inline __m256i TwiceFadedWeights(__m256i source, __m256i fade) {
  const __m256i effective = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(source, 24), fade), 8);
  return _mm256_add_epi32(effective, effective);
}

struct FadedAlphaKernel {
  using Weigh = FadedWeights;
  explicit FadedAlphaKernel(int fade)
      : weigh(fade),
        alpha(fade),
        // Alpha bytes above 255 / c show; the colour bytes of the limit are 255, so that the
        // saturating difference below is 0 on them whatever the pixel.
        limit(_mm256_set1_epi32(static_cast<int>(static_cast<unsigned>(255 / fade) << 24 | 0xFFFFFFu))) {}
  Weigh weigh;
  int alpha;
  __m256i limit;

  avx2::alpha::StepKind Classify(__m256i, __m256i, __m256i highest) const {
    const __m256i shown = _mm256_subs_epu8(highest, limit);
    return _mm256_testz_si256(shown, shown) ? avx2::alpha::StepKind::kSkip : avx2::alpha::StepKind::kMix;
  }

  void ShortRow(std::uint8_t* dst, const std::uint8_t* src, int count) const {
    const __m256i fade = _mm256_set1_epi32(alpha);
    int i = 0;
    for (; i + 8 <= count; i += 8, dst += 24, src += 32) {
      const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
      const __m256i shown = _mm256_subs_epu8(source, limit);
      if (_mm256_testz_si256(shown, shown)) continue;
      avx2::Store24(dst, avx2::PackRgb(avx2::MixEightOver(source, dst, TwiceFadedWeights(source, fade))));
    }
    PixelAlphaFadeRowReference(dst, src, count - i, alpha);
  }
};

}  // namespace

void PixelAlphaFadeRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  avx2::alpha::MixRow(dst, src, count, FadedAlphaKernel(alpha));
}

}  // namespace kel
