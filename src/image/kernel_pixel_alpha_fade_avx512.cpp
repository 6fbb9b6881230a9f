// Per-pixel alpha faded by a constant alpha c, AVX-512: 64 pixels a step, then the AVX2 loop
// for the rest of the row. The effective alpha A = (alpha * c) >> 8 is 0 exactly when
// alpha <= 255 / c, which lets whole steps be skipped before any arithmetic; A never reaches
// 255, so nothing is copied outright. Other steps mix in the destination's row layout, as the
// per-pixel alpha kernel does, each byte weighted by its own pixel's A.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {

void PixelAlphaFadeRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  if (alpha <= 1) return;  // every effective alpha is 0
  const int head = avx512::PixelsToAlign(dst, count);
  // A row that holds no aligned step (every sprite narrower than 64 pixels) goes to the AVX2
  // loop whole: one call, not a head and a tail call of its own.
  if (count - head < avx512::kStepPixels) {
    PixelAlphaFadeRowAvx2(dst, src, count, alpha);
    return;
  }
  PixelAlphaFadeRowAvx2(dst, src, head, alpha);
  dst += head * 3, src += head * 4, count -= head;
  const __m512i fade = _mm512_set1_epi16(static_cast<short>(alpha));
  // alpha byte > 255 / c, read on the whole pixel: pixel > (255 / c) << 24 | 0xFFFFFF.
  const __m512i invisible = _mm512_set1_epi32(static_cast<int>((255u / alpha) << 24 | 0xFFFFFFu));
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 256) {
    const avx512::Lanes s = avx512::LoadLanes(src);
    const auto shown = avx512::PixelMask::Each([&](int k) { return _mm512_cmpgt_epu32_mask(s.l[k], invisible); });
    avx512::FetchAheadForWriting(dst);
    if (shown.None()) continue;
    const avx512::Rows source = avx512::ToRows(s), d = avx512::LoadRows(dst), alphas = avx512::AlphaRows(s);
    // alpha * c < 2^16, so the 16-bit multiply is exact; 2A = (alpha * c) >> 8 doubled.
    const auto twiceEffective = [&](__m512i alphaWords) {
      const __m512i effective = _mm512_srli_epi16(_mm512_mullo_epi16(alphaWords, fade), 8);
      return _mm512_add_epi16(effective, effective);
    };
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                        const avx512::WordHalves a = avx512::SplitBytes(alphas.r[r]);
                        return avx512::MixRowBytes(source.r[r], d.r[r], twiceEffective(a.even), twiceEffective(a.odd));
                      }));
  }
  PixelAlphaFadeRowAvx2(dst, src, count - i, alpha);
}

}  // namespace kel
