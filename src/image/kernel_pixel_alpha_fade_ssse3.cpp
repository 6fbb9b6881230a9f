// Per-pixel alpha faded by a constant alpha c, SSSE3: four pixels a step; steps whose
// effective alphas (alpha * c) >> 8 are all 0, that is every alpha <= 255 / c, are skipped.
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
  const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i invisible = _mm_set1_epi32(255 / alpha);
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i shown = _mm_cmpgt_epi32(_mm_srli_epi32(source, 24), invisible);
    if (_mm_movemask_epi8(shown) == 0) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixFaded(source, ssse3::SpreadRgb(ssse3::Load12(dst)), fade)));
  }
  PixelAlphaFadeRowReference(dst, src, count - i, alpha);
}

}  // namespace kel
