// Per-pixel alpha, SSSE3: sixteen BGRA pixels a step into sixteen BGR pixels (48 bytes, three
// row registers), then four, then the scalar loop. Steps whose alphas are all 0 are skipped and
// steps whose alphas are all 255 are copied, both without arithmetic. Other steps mix in the
// destination's own layout: the source is packed to rows as a copy would be, each destination
// byte is given its pixel's alpha, and the rows mix byte by byte, which keeps every byte of the
// registers useful and leaves the destination unshuffled. Weight w = alpha, 256 for alpha 255;
// a step whose alphas are all 1..254 mixes with byte multiplies (ssse3::MixBytesEach), any
// other on 16-bit lanes.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {
namespace {

inline __m128i WeightOf(__m128i alpha) { return _mm_sub_epi16(alpha, _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))); }

// d + floor((s - d) * w / 256) for one row register, w from its alpha bytes; the even and odd
// bytes go through their own 16-bit lanes, split by a mask and a shift.
inline __m128i MixRow(__m128i s, __m128i d, __m128i alpha) {
  const __m128i evenBytes = _mm_set1_epi16(0x00FF);
  const auto twiceWeight = [](__m128i a) {
    const __m128i w = WeightOf(a);
    return _mm_add_epi16(w, w);
  };
  const __m128i even = sse2::MixTwice(_mm_and_si128(s, evenBytes), _mm_and_si128(d, evenBytes),
                                      twiceWeight(_mm_and_si128(alpha, evenBytes)));
  const __m128i odd = sse2::MixTwice(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8), twiceWeight(_mm_srli_epi16(alpha, 8)));
  return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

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
    // Per lane position, the largest and smallest byte of the four pixels there: their alpha
    // bytes say whether any or all alphas are 0 or 255.
    const __m128i most = _mm_max_epu8(_mm_max_epu8(lanes[0], lanes[1]), _mm_max_epu8(lanes[2], lanes[3]));
    const __m128i least = _mm_min_epu8(_mm_min_epu8(lanes[0], lanes[1]), _mm_min_epu8(lanes[2], lanes[3]));
    const __m128i zero = _mm_setzero_si128(), ones = _mm_cmpeq_epi8(zero, zero);
    const int noneShown = _mm_movemask_epi8(_mm_cmpeq_epi8(most, zero)) & 0x8888;
    const int allOpaque = _mm_movemask_epi8(_mm_cmpeq_epi8(least, ones)) & 0x8888;
    sse2::FetchAhead(dst);
    if (noneShown == 0x8888) continue;
    const sse2::Rows source = ssse3::RowsOfLanes(lanes);
    if (allOpaque == 0x8888) {
      sse2::StoreRows(dst, source);
      continue;
    }
    const sse2::Rows alphas = ssse3::AlphaRowsOfLanes(lanes);
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(least, zero), _mm_cmpeq_epi8(most, ones));
    if ((_mm_movemask_epi8(ends) & 0x8888) == 0) {
      // Every alpha 1..254: byte multiplies, the weights as they are.
      sse2::StoreEachRow(dst, [&](int r) { return ssse3::MixBytesEach(source.r[r], sse2::LoadAt(dst + 16 * r), alphas.r[r]); });
      continue;
    }
    // Weights 0 and 256 leave d and copy s exactly, so these steps need no per-pixel branch.
    sse2::StoreEachRow(dst, [&](int r) { return MixRow(source.r[r], sse2::LoadAt(dst + 16 * r), alphas.r[r]); });
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    ssse3::Store12(dst, ssse3::PackRgb(MixPixels(source, ssse3::SpreadRgb(ssse3::Load12(dst)))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
