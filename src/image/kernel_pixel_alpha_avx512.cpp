// Per-pixel alpha, AVX-512: 64 BGRA pixels a step into 64 BGR pixels; a row's ends and narrow
// blits take the AVX2 row kernel (simd_avx512_p.h: RunRow, RunRect). Steps whose alphas are all 0 are skipped and steps whose alphas
// are all 255 are copied, both without arithmetic. Other steps mix in the destination's own
// layout: the source is packed to rows as a copy would be, each destination byte is given its
// pixel's alpha, and the rows mix byte by byte. That works on three registers where the pixel
// lanes take four, and leaves the destination unpermuted.
#include "image/pixel_kernels_simd_p.h"
#include "image/pixel_rects_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

struct PixelAlphaStep {
  __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));

  [[gnu::always_inline]] void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
    const avx512::Lanes s = avx512::LoadLanes(src);
    const auto shown = avx512::PixelMask::Each([&](int k) { return _mm512_test_epi32_mask(s.l[k], alphaBytes); });
    const auto opaque = avx512::PixelMask::Each([&](int k) { return _mm512_cmpge_epu32_mask(s.l[k], alphaBytes); });
    avx512::FetchAheadForWriting(dst);
    if (shown.None()) return;
    const avx512::Rows source = avx512::ToRows(s);
    if (opaque.All()) {
      avx512::StoreRows(dst, source);
      return;
    }
    // Weight w = alpha mixes exactly; alpha 255 must copy (w = 256), so those bytes are taken
    // from the source afterwards.
    const avx512::Rows d = avx512::LoadRows(dst), alphas = avx512::AlphaRows(s);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                       const avx512::WordHalves w = avx512::SplitBytes(alphas.r[r]);
                       const __m512i mixed = avx512::MixRowBytes(source.r[r], d.r[r], _mm512_add_epi16(w.even, w.even),
                                                                 _mm512_add_epi16(w.odd, w.odd));
                       return _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(alphas.r[r], _mm512_set1_epi8(-1)), mixed,
                                                     source.r[r]);
                     }));
  }
};

}  // namespace

void PixelAlphaRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count) {
  avx512::RunRow<4>(PixelAlphaStep{}, PixelAlphaRowAvx2, dst, src, count);
}

void PixelAlphaRectAvx512(const RectPixels& rect) {
  if (rect.width < avx512::kWideFrom) return EachRowThrough(rect, PixelAlphaRowAvx2);
  avx512::RunRect<4>(PixelAlphaStep{}, PixelAlphaRowAvx2, rect);
}

}  // namespace kel
