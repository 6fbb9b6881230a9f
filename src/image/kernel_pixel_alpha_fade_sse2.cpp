// Per-pixel alpha faded by a constant alpha c, SSE2: sixteen pixels a step in the pixel lanes of
// the per-pixel alpha kernel, then four, then the scalar loop. The effective alpha
// A = (alpha * c) >> 8 is worked out per lane; a step whose A are all 0 is skipped before any
// other work. A never reaches 255, so nothing is copied outright.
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

}  // namespace

void PixelAlphaFadeRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  const __m128i fade = _mm_set1_epi32(alpha);
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i weights[4] = {TwiceFadedWeights(lanes[0], fade), TwiceFadedWeights(lanes[1], fade),
                                TwiceFadedWeights(lanes[2], fade), TwiceFadedWeights(lanes[3], fade)};
    const __m128i any = _mm_or_si128(_mm_or_si128(weights[0], weights[1]), _mm_or_si128(weights[2], weights[3]));
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) continue;
    const sse2::Groups groups = sse2::SplitGroups(sse2::LoadRows(dst));
    const auto mixed = [&](int k) { return sse2::PackRgb(sse2::MixLanes(lanes[k], sse2::SpreadRgb(groups.g[k]), weights[k])); };
    sse2::StoreRows(dst, sse2::JoinRows(mixed(0), mixed(1), mixed(2), mixed(3)));
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    const __m128i weights = TwiceFadedWeights(source, fade);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(weights, _mm_setzero_si128())) == 0xFFFF) continue;
    sse2::Store12(dst, sse2::PackRgb(sse2::MixLanes(source, sse2::SpreadRgb(sse2::Load12(dst)), weights)));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
