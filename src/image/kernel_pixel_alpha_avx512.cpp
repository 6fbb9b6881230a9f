// Per-pixel alpha, AVX-512: 64 BGRA pixels a step into 64 BGR pixels, then the AVX2 loop for
// the rest of the row. Steps whose alphas are all 0 are skipped and steps whose alphas are all
// 255 are copied, both without arithmetic; other steps permute the destination into lanes, mix
// on 16-bit lanes with weight w = alpha (256 for alpha 255) and permute back.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {

void PixelAlphaRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const int head = avx512::PixelsToAlign(dst, count);
  PixelAlphaRowAvx2(dst, src, head);
  dst += head * 3, src += head * 4, count -= head;
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  const __m512i one = _mm512_set1_epi32(1);
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 256) {
    const avx512::Lanes s = avx512::LoadLanes(src);
    const auto shown = avx512::PixelMask::Each([&](int k) { return _mm512_test_epi32_mask(s.l[k], alphaBytes); });
    const auto opaque = avx512::PixelMask::Each([&](int k) { return _mm512_cmpge_epu32_mask(s.l[k], alphaBytes); });
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // transparent runs break the stream
    if (shown.None()) continue;
    if (opaque.All()) {
      avx512::StoreRows(dst, avx512::ToRows(s));
      continue;
    }
    // Weights 0 and 256 leave d and copy s exactly, so mixed steps need no per-pixel branch.
    const avx512::Lanes d = avx512::ToLanes(avx512::LoadRows(dst));
    avx512::StoreRows(dst, avx512::ToRows(avx512::EachLane([&](int k) {
                        const __m512i alpha = _mm512_srli_epi32(s.l[k], 24);
                        const __m512i weight = _mm512_mask_add_epi32(alpha, opaque.k[k], alpha, one);
                        return avx512::MixLanes(s.l[k], d.l[k], _mm512_add_epi32(weight, weight));
                      })));
  }
  PixelAlphaRowAvx2(dst, src, count - i);
}

}  // namespace kel
