// Per-pixel alpha, SSSE3: sixteen BGRA pixels a step into sixteen BGR pixels (48 bytes, three
// row registers), then four, then the scalar loop. A step is split into its rows and its
// alphas at once (ssse3::SplitStep); the alphas answer whether the step is all 0 (skipped), all
// 255 (copied) or neither. Any other step mixes in the destination's own layout with weights
// 0..256 (alpha, 256 for 255), exact for every alpha (ssse3::MixRow), so alphas 0 and 255 in a
// mixed step cost neither a branch nor a fix-up: on random content a branch on them went the
// unexpected way in one step of eight and cost more than the mixing.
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
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const ssse3::PixelStep step = ssse3::SplitStep(src);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_cmpeq_epi8(step.alphas, _mm_cmpeq_epi8(zero, zero));
    const int hiddenBits = _mm_movemask_epi8(_mm_cmpeq_epi8(step.alphas, zero)), opaqueBits = _mm_movemask_epi8(opaque);
    sse2::FetchAhead(dst);
    if (hiddenBits == 0xFFFF) continue;
    if (opaqueBits == 0xFFFF) {
      sse2::StoreRows(dst, step.source);
      continue;
    }
    const ssse3::WeightWords weights = ssse3::WeightWordsOf(step.alphas, _mm_sub_epi8(zero, opaque));
    sse2::StoreEachRow(dst, [&](int r) { return ssse3::MixRow(step.source.r[r], sse2::LoadAt(dst + 16 * r), weights, r); });
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixPixels(source, ssse3::SpreadRgb(ssse3::Load12(dst)))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
