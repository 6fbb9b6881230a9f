// Per-pixel alpha, AVX-512: 64 BGRA pixels a step into 64 BGR pixels, then the AVX2 loop for
// the rest of the row. Steps whose alphas are all 0 are skipped and steps whose alphas are all
// 255 are copied, both without arithmetic. Other steps mix in the destination's own layout:
// the source is packed to rows as a copy would be, each destination byte is given its pixel's
// alpha, and the rows mix byte by byte. That works on three registers where the pixel lanes
// take four, and leaves the destination unpermuted.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {

void PixelAlphaRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const int head = avx512::PixelsToAlign(dst, count);
  // A row that holds no aligned step (every sprite narrower than 64 pixels) goes to the AVX2
  // loop whole: one call, not a head and a tail call of its own.
  if (count - head < avx512::kStepPixels) {
    PixelAlphaRowAvx2(dst, src, count);
    return;
  }
  PixelAlphaRowAvx2(dst, src, head);
  dst += head * 3, src += head * 4, count -= head;
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 256) {
    const avx512::Lanes s = avx512::LoadLanes(src);
    const auto shown = avx512::PixelMask::Each([&](int k) { return _mm512_test_epi32_mask(s.l[k], alphaBytes); });
    const auto opaque = avx512::PixelMask::Each([&](int k) { return _mm512_cmpge_epu32_mask(s.l[k], alphaBytes); });
    avx512::FetchAheadForWriting(dst);
    if (shown.None()) continue;
    const avx512::Rows source = avx512::ToRows(s);
    if (opaque.All()) {
      avx512::StoreRows(dst, source);
      continue;
    }
    // Weight w = alpha mixes exactly; alpha 255 must copy (w = 256), so those bytes are taken
    // from the source afterwards.
    const avx512::Rows d = avx512::LoadRows(dst), alphas = avx512::AlphaRows(s);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                        const avx512::WordHalves w = avx512::SplitBytes(alphas.r[r]);
                        const __m512i mixed = avx512::MixRowBytes(source.r[r], d.r[r], _mm512_add_epi16(w.even, w.even),
                                                                  _mm512_add_epi16(w.odd, w.odd));
                        return _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(alphas.r[r], _mm512_set1_epi8(-1)),
                                                      mixed, source.r[r]);
                      }));
  }
  PixelAlphaRowAvx2(dst, src, count - i);
}

}  // namespace kel
