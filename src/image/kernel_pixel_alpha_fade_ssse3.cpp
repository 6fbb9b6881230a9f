// Per-pixel alpha faded by a constant alpha c, SSSE3: sixteen pixels a step in the rows of the
// per-pixel alpha kernel, then four, then the scalar loop. The effective alphas
// A = (alpha * c) >> 8 are worked out on the source's lanes, one multiply a register; a step
// whose A are all 0 is skipped before any other work. A never reaches 255, so nothing is copied
// outright.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {
namespace {

// Each lane's fourth byte replaced by its A: with the other bytes cleared, the lane's high word
// is alpha << 8, and its unsigned product with c << 8, high half, is alpha * c, whose high byte
// is A. The low word multiplies to 0.
inline __m128i FadedAlphaLanes(__m128i lanes, __m128i fadeWords) {
  return _mm_mulhi_epu16(_mm_and_si128(lanes, _mm_set1_epi32(static_cast<int>(0xFF000000u))), fadeWords);
}

// d + floor((s - d) * A / 256) for one row register, A from its alpha bytes.
inline __m128i MixRow(__m128i s, __m128i d, __m128i effective) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wLow = _mm_unpacklo_epi8(effective, zero), wHigh = _mm_unpackhi_epi8(effective, zero);
  const __m128i low = sse2::MixTwice(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_add_epi16(wLow, wLow));
  const __m128i high = sse2::MixTwice(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_add_epi16(wHigh, wHigh));
  return _mm_packus_epi16(low, high);
}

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
  const __m128i fadeWords = _mm_set1_epi16(static_cast<short>(alpha << 8));
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i faded[4] = {FadedAlphaLanes(lanes[0], fadeWords), FadedAlphaLanes(lanes[1], fadeWords),
                              FadedAlphaLanes(lanes[2], fadeWords), FadedAlphaLanes(lanes[3], fadeWords)};
    const __m128i any = _mm_or_si128(_mm_or_si128(faded[0], faded[1]), _mm_or_si128(faded[2], faded[3]));
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(any, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    const sse2::Rows source = ssse3::RowsOfLanes(lanes), effective = ssse3::AlphaRowsOfLanes(faded);
    sse2::StoreEachRow(dst, [&](int r) { return MixRow(source.r[r], sse2::LoadAt(dst + 16 * r), effective.r[r]); });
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
