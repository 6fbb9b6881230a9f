// Per-pixel alpha, SSE2: sixteen BGRA pixels a step into sixteen BGR pixels, then four, then
// the scalar loop. Steps whose alphas are all 0 are skipped and steps whose alphas are all 255
// copied. Other steps mix in pixel lanes (blue, green, red, pad), four pixels a register: without
// byte shuffles, 24-bit pixels move between rows and lanes by 64-bit shifts and masks, two pixels
// per 64-bit half. Weight w = alpha, 256 for alpha 255.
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
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(all, alphaBytes), alphaBytes)) == 0xFFFF) {
      sse2::StoreRows(dst, sse2::JoinRows(sse2::PackRgb(lanes[0]), sse2::PackRgb(lanes[1]), sse2::PackRgb(lanes[2]), sse2::PackRgb(lanes[3])));
    } else {
      const sse2::Groups groups = sse2::SplitGroups(sse2::LoadRows(dst));
      // Weights 0 and 256 leave d and copy s exactly, so mixed steps need no per-pixel branch.
      const auto mixed = [&](int k) { return sse2::PackRgb(sse2::MixLanes(lanes[k], sse2::SpreadRgb(groups.g[k]), TwiceAlphaWeights(lanes[k]))); };
      sse2::StoreRows(dst, sse2::JoinRows(mixed(0), mixed(1), mixed(2), mixed(3)));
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
