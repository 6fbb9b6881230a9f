// Per-pixel alpha, SSSE3: sixteen BGRA pixels a step into sixteen BGR pixels (48 bytes, three
// row registers), then four, then the scalar loop. The step's sixteen alphas are gathered into
// one register first, which answers whether the step is all 0 (skipped), all 255 (copied) or
// neither, and from which every weight is shuffled. Mixed steps work in the destination's own
// layout: the source is packed to rows as a copy would be and the rows mix byte by byte with
// byte multiplies (ssse3::MixPairs), which keeps every byte of the registers useful and leaves
// the destination unshuffled. Alphas 0 and 255 are outside what the multiplies do exactly:
// a step holding any has those bytes replaced afterwards by the destination's and the
// source's own.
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
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i alphas = ssse3::AlphasOfLanes(lanes);
    const __m128i zero = _mm_setzero_si128();
    const __m128i hidden = _mm_cmpeq_epi8(alphas, zero), opaque = _mm_cmpeq_epi8(alphas, _mm_cmpeq_epi8(zero, zero));
    const int hiddenBits = _mm_movemask_epi8(hidden), opaqueBits = _mm_movemask_epi8(opaque);
    sse2::FetchAhead(dst);
    if (hiddenBits == 0xFFFF) continue;
    const sse2::Rows source = ssse3::RowsOfLanes(lanes);
    if (opaqueBits == 0xFFFF) {
      sse2::StoreRows(dst, source);
      continue;
    }
    const ssse3::AlphaPairs pairs = ssse3::PairsOf(alphas);
    const auto mixed = [&](int r, __m128i d) {
      return ssse3::MixPairs(source.r[r], d, ssse3::RowPairs(pairs, r, 0), ssse3::RowPairs(pairs, r, 1));
    };
    if ((hiddenBits | opaqueBits) == 0) {
      sse2::StoreEachRow(dst, [&](int r) { return mixed(r, sse2::LoadAt(dst + 16 * r)); });
      continue;
    }
    sse2::StoreEachRow(dst, [&](int r) {
      const __m128i d = sse2::LoadAt(dst + 16 * r);
      const __m128i copied = ssse3::Select(mixed(r, d), source.r[r], ssse3::RowOfPixelBytes(opaque, r));
      return ssse3::Select(copied, d, ssse3::RowOfPixelBytes(hidden, r));
    });
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixPixels(source, ssse3::SpreadRgb(ssse3::Load12(dst)))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
