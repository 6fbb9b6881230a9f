// Per-pixel alpha, SSSE3: four BGRA pixels a step; all-transparent steps are skipped and
// all-opaque steps copied; others mix with weight alpha (256 for alpha 255).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {
namespace {

inline __m128i WeightOf(__m128i alpha) { return _mm_sub_epi16(alpha, _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))); }

inline __m128i MixPixels(__m128i source, __m128i dest) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sLow = _mm_unpacklo_epi8(source, zero);
  const __m128i sHigh = _mm_unpackhi_epi8(source, zero);
  const __m128i low = ssse3::Mix16(sLow, _mm_unpacklo_epi8(dest, zero), WeightOf(ssse3::SpreadAlpha(sLow)));
  const __m128i high = ssse3::Mix16(sHigh, _mm_unpackhi_epi8(dest, zero), WeightOf(ssse3::SpreadAlpha(sHigh)));
  return _mm_packus_epi16(low, high);
}

}  // namespace

void PixelAlphaRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), alphaBytes));
    if ((opaque & 0x8888) == 0x8888) {
      ssse3::Store12(dst, ssse3::PackRgb(source));
      continue;
    }
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(source, _mm_setzero_si128()));
    if ((clear & 0x8888) == 0x8888) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixPixels(source, ssse3::SpreadRgb(ssse3::Load12(dst)))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
