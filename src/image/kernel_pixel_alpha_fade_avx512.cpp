// Per-pixel alpha faded by a constant alpha c, AVX-512: 64 pixels a step; a row's ends and
// narrow blits take the AVX2 row kernel (simd_avx512_p.h: RunRow, RunRect). The effective alpha A = (alpha * c) >> 8 is 0 exactly when
// alpha <= 255 / c, which lets whole steps be skipped before any arithmetic; A never reaches
// 255, so nothing is copied outright. Other steps mix in the destination's row layout, as the
// per-pixel alpha kernel does, each byte weighted by its own pixel's A.
#include "image/pixel_kernels_simd_p.h"
#include "image/pixel_rects_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

class PixelAlphaFadeStep {
 public:
  // c in 2..254.
  explicit PixelAlphaFadeStep(int alpha)
      : fade_(_mm512_set1_epi16(static_cast<short>(alpha))),
        invisible_(_mm512_set1_epi32(static_cast<int>((255u / alpha) << 24 | 0xFFFFFFu))) {}

  [[gnu::always_inline]] void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
    const avx512::Lanes s = avx512::LoadLanes(src);
    // alpha byte > 255 / c, read on the whole pixel: pixel > (255 / c) << 24 | 0xFFFFFF.
    const auto shown = avx512::PixelMask::Each([&](int k) { return _mm512_cmpgt_epu32_mask(s.l[k], invisible_); });
    avx512::FetchAheadForWriting(dst);
    if (shown.None()) return;
    const avx512::Rows source = avx512::ToRows(s), d = avx512::LoadRows(dst), alphas = avx512::AlphaRows(s);
    // alpha * c < 2^16, so the 16-bit multiply is exact; 2A = (alpha * c) >> 8 doubled.
    const auto twiceEffective = [&](__m512i alphaWords) {
      const __m512i effective = _mm512_srli_epi16(_mm512_mullo_epi16(alphaWords, fade_), 8);
      return _mm512_add_epi16(effective, effective);
    };
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                       const avx512::WordHalves a = avx512::SplitBytes(alphas.r[r]);
                       return avx512::MixRowBytes(source.r[r], d.r[r], twiceEffective(a.even), twiceEffective(a.odd));
                     }));
  }

 private:
  __m512i fade_, invisible_;
};

}  // namespace

void PixelAlphaFadeRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  avx512::RunRow<4>(PixelAlphaFadeStep(alpha), PixelAlphaFadeRowAvx2, dst, src, count, alpha);
}

void PixelAlphaFadeRectAvx512(const RectPixels& rect, int alpha) {
  if (alpha <= 1) return;
  if (rect.width < avx512::kWideFrom) return EachRowThrough(rect, PixelAlphaFadeRowAvx2, alpha);
  avx512::RunRect<4>(PixelAlphaFadeStep(alpha), PixelAlphaFadeRowAvx2, rect, alpha);
}

}  // namespace kel
