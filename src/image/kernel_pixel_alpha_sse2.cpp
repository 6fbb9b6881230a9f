// Per-pixel alpha, SSE2: sixteen BGRA pixels a step into sixteen BGR pixels, then four, then
// the scalar loop. Steps whose alphas are all 0 are skipped and steps whose alphas are all 255
// copied. Other steps mix in the destination's own rows on 16-bit lanes: the source is packed to
// rows as the copy does (without byte shuffles, by 64-bit shifts and masks, two pixels per
// 64-bit half), and each pixel's weight is spread over its three bytes' lanes by word shuffles
// within 64-bit halves. Weight w = alpha, 256 for alpha 255, which copies exactly, as weight 0
// leaves d, so mixed steps need no per-pixel branch.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {
namespace {

// Twice the weight of each pixel, 2 * alpha, 512 for alpha 255 (weight 256 copies exactly).
inline __m128i TwiceAlphaWeights(__m128i source) {
  const __m128i alpha = _mm_srli_epi32(source, 24);
  const __m128i weight = _mm_sub_epi32(alpha, _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
  return _mm_add_epi32(weight, weight);
}

// Twice the weights of pixels 0-7 (k = 0) or 8-15 (k = 1) of a step as eight 16-bit words.
inline __m128i TwiceWeightWords(const __m128i* lanes, int k) {
  const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(lanes[2 * k], 24), _mm_srli_epi32(lanes[2 * k + 1], 24));
  const __m128i weight = _mm_sub_epi16(alpha, _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255)));
  return _mm_add_epi16(weight, weight);
}

}  // namespace

void PixelAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i any = _mm_or_si128(_mm_or_si128(lanes[0], lanes[1]), _mm_or_si128(lanes[2], lanes[3]));
    const __m128i all = _mm_and_si128(_mm_and_si128(lanes[0], lanes[1]), _mm_and_si128(lanes[2], lanes[3]));
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(any, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    const sse2::Rows source = sse2::RowsOfLanes(lanes);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(all, alphaBytes), alphaBytes)) == 0xFFFF) {
      sse2::StoreRows(dst, source);
    } else {
      sse2::MixStepWords(dst, source, TwiceWeightWords(lanes, 0), TwiceWeightWords(lanes, 1));
    }
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    sse2::Store12(dst, sse2::PackRgb(sse2::MixLanes(source, sse2::SpreadRgb(sse2::Load12(dst)), TwiceAlphaWeights(source))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
