// Per-pixel alpha, AVX-512: 64 BGRA pixels a step into 64 BGR pixels. The part of a row before
// the destination's first 64-byte boundary and the part after the last whole step are masked
// steps of the same kind, so no pixel goes through a narrower loop and rows narrower than a step
// (small sprites) take one masked step. Steps whose alphas are all 0 are skipped and steps whose
// alphas are all 255 are copied, both without arithmetic; the other steps mix in row order,
// where the destination is used as it is loaded and only the source is permuted.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

// Inlined by force: called twice, it would otherwise be a call passing its registers through memory.
[[gnu::always_inline]] inline avx512::Rows MixStep(const avx512::Lanes& s, const avx512::Rows& dest) {
  const avx512::Rows source = avx512::ToRows(s), alpha = avx512::AlphaRows(s);
  return avx512::EachRow([&](int r) { return avx512::MixRowBytes(source.r[r], dest.r[r], alpha.r[r]); });
}

// The first n pixels (n < 64), masked: what lies past them is neither read nor written. The
// destination is read only when a pixel is translucent: a masked read of the bytes next to the
// previous row's masked write (rows often follow each other in memory) waits for that write.
void MaskedStep(std::uint8_t* dst, const std::uint8_t* src, int n) {
  const avx512::PartialStep part(n);
  const avx512::Lanes s = part.LoadLanes(src);
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  const avx512::PixelMask opaque =
      avx512::PixelMask::Each([&](int k) { return _mm512_mask_cmpge_epu32_mask(part.lanes[k], s.l[k], alphaBytes); });
  const avx512::PixelMask hidden =
      avx512::PixelMask::Each([&](int k) { return _mm512_mask_testn_epi32_mask(part.lanes[k], s.l[k], alphaBytes); });
  if ((opaque.k[0] | hidden.k[0]) == part.lanes[0] && (opaque.k[1] | hidden.k[1]) == part.lanes[1] &&
      (opaque.k[2] | hidden.k[2]) == part.lanes[2] && (opaque.k[3] | hidden.k[3]) == part.lanes[3]) {
    // No translucent pixel: write the opaque ones, leave the rest.
    const avx512::Rows source = avx512::ToRows(s), write = avx512::ByteMasks(opaque);
    for (int r = 0; r < 3; ++r) {
      _mm512_mask_storeu_epi8(dst + 64 * r, part.rows[r] & _mm512_movepi8_mask(write.r[r]), source.r[r]);
    }
    return;
  }
  part.StoreRows(dst, MixStep(s, part.LoadRows(dst)));
}

}  // namespace

void PixelAlphaRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const int head = avx512::PixelsToAlign(dst, count);
  if (head > 0) MaskedStep(dst, src, head);
  dst += head * 3, src += head * 4, count -= head;
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 256) {
    const avx512::Lanes s = avx512::LoadLanes(src);
    const __m512i any = _mm512_or_si512(_mm512_ternarylogic_epi32(s.l[0], s.l[1], s.l[2], 0xFE), s.l[3]);  // a | b | c
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // transparent runs break the stream
    if (_mm512_test_epi32_mask(any, alphaBytes) == 0) continue;
    const __m512i all = _mm512_and_si512(_mm512_ternarylogic_epi32(s.l[0], s.l[1], s.l[2], 0x80), s.l[3]);  // a & b & c
    if (_mm512_cmpge_epu32_mask(all, alphaBytes) == 0xFFFF) {
      avx512::StoreRows(dst, avx512::ToRows(s));
      continue;
    }
    avx512::StoreRows(dst, MixStep(s, avx512::LoadRows(dst)));
  }
  if (i < count) MaskedStep(dst, src, count - i);
}

}  // namespace kel
