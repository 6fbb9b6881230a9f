// Per-pixel alpha faded by a constant alpha c, SSE2: sixteen pixels a step in the rows of the
// per-pixel alpha kernel (sse2::MixStepWords), then four in its pixel lanes, then the scalar
// loop. The effective alpha A = (alpha * c) >> 8 is worked out on 16-bit words, eight pixels a
// register; a step whose A are all 0 is skipped before any other work. A never reaches 255, so
// nothing is copied outright.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {
namespace {

// Twice the effective weight of each pixel, 2 * ((alpha * c) >> 8); alpha * c < 2^16, so the
// 16-bit multiply of the 32-bit lanes (high halves zero) is exact.
inline __m128i TwiceFadedWeights(__m128i source, __m128i fade) {
  const __m128i effective = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(source, 24), fade), 8);
  return _mm_add_epi32(effective, effective);
}

// Twice the effective weights of pixels 0-7 (k = 0) or 8-15 (k = 1) of a step as eight 16-bit
// words; alpha * c < 2^16.
inline __m128i TwiceFadedWords(const __m128i* lanes, int k, __m128i fade) {
  const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(lanes[2 * k], 24), _mm_srli_epi32(lanes[2 * k + 1], 24));
  const __m128i effective = _mm_srli_epi16(_mm_mullo_epi16(alpha, fade), 8);
  return _mm_add_epi16(effective, effective);
}

}  // namespace

void PixelAlphaFadeRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  const __m128i fadeWords = _mm_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i first = TwiceFadedWords(lanes, 0, fadeWords), second = TwiceFadedWords(lanes, 1, fadeWords);
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(first, second), _mm_setzero_si128())) == 0xFFFF) continue;
    sse2::MixStepWords(dst, sse2::RowsOfLanes(lanes), first, second);
  }
  const __m128i fade = _mm_set1_epi32(alpha);
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    const __m128i weights = TwiceFadedWeights(source, fade);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(weights, _mm_setzero_si128())) == 0xFFFF) continue;
    sse2::Store12(dst, sse2::PackRgb(sse2::MixLanes(source, sse2::SpreadRgb(sse2::Load12(dst)), weights)));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
