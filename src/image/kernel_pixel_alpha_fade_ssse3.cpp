// Per-pixel alpha faded by a constant alpha c, SSSE3: sixteen pixels a step in the rows of the
// per-pixel alpha kernel (ssse3::SplitStep), then four, then the scalar loop. The step's
// effective alphas A = (alpha * c) >> 8 are worked out on 16-bit words; a step whose A are all 0
// is skipped before any destination access. Any other step mixes with weights A
// (ssse3::MixRow), exact for A = 0 too, so pixels left unchanged inside a mixed step need no
// fix-up. A never reaches 255, so nothing is copied outright.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {
namespace {

inline __m128i MixFaded(__m128i source, __m128i dest, __m128i fade) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sLow = _mm_unpacklo_epi8(source, zero);
  const __m128i sHigh = _mm_unpackhi_epi8(source, zero);
  const __m128i wLow = _mm_srli_epi16(_mm_mullo_epi16(ssse3::SpreadAlpha(sLow), fade), 8);
  const __m128i wHigh = _mm_srli_epi16(_mm_mullo_epi16(ssse3::SpreadAlpha(sHigh), fade), 8);
  const __m128i low = ssse3::Mix16(sLow, _mm_unpacklo_epi8(dest, zero), wLow);
  const __m128i high = ssse3::Mix16(sHigh, _mm_unpackhi_epi8(dest, zero), wHigh);
  return _mm_packus_epi16(low, high);
}

}  // namespace

void PixelAlphaFadeRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  // (alpha * c) >> 8 is the high half of alpha * (c << 8); times four for the weight words.
  const __m128i fadeWords = _mm_set1_epi16(static_cast<short>(alpha << 8));
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const ssse3::PixelStep step = ssse3::SplitStep(src);
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(step.alphas, zero), fadeWords);
    const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(step.alphas, zero), fadeWords);
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_packus_epi16(low, high), zero)) == 0xFFFF) continue;
    const ssse3::WeightWords weights = {_mm_slli_epi16(low, 2), _mm_slli_epi16(high, 2)};
    sse2::StoreEachRow(dst, [&](int r) { return ssse3::MixRow(step.source.r[r], sse2::LoadAt(dst + 16 * r), weights, r); });
  }
  const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i invisible = _mm_set1_epi32(255 / alpha);
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    const __m128i shown = _mm_cmpgt_epi32(_mm_srli_epi32(source, 24), invisible);
    if (_mm_movemask_epi8(shown) == 0) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixFaded(source, ssse3::SpreadRgb(ssse3::Load12(dst)), fade)));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
