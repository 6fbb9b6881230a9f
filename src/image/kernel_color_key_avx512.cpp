// Colour key, AVX-512: 64 pixels a step, then the AVX2 loop for the rest of the row. The key
// test compares whole pixels, one 32-bit lane each (rows permuted into lanes), rather than
// assembling pixel results from byte compares; its pixel bits become byte masks by the inverse
// permute. A step whose pixels are all key colour costs no destination access; any other step
// selects per byte between source and destination.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {

void ColorKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const int head = avx512::PixelsToAlign(dst, count);
  // A row that holds no aligned step (every sprite narrower than 64 pixels) goes to the AVX2
  // loop whole: one call, not a head and a tail call of its own.
  if (count - head < avx512::kStepPixels) {
    ColorKeyRowAvx2(dst, src, count, key);
    return;
  }
  ColorKeyRowAvx2(dst, src, head, key);
  dst += head * 3, src += head * 3, count -= head;
  const avx512::KeyTest test(key);
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 192) {
    const avx512::Rows s = avx512::LoadRows(src);
    const avx512::PixelMask keyed = test.Pixels(avx512::ToLanes(s));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // runs of key break the stream
    if (keyed.All()) continue;
    const avx512::Rows d = avx512::LoadRows(dst);
    const avx512::Rows masks = avx512::ByteMasks(keyed);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) { return avx512::Select(masks.r[r], d.r[r], s.r[r]); }));
  }
  ColorKeyRowAvx2(dst, src, count - i, key);
}

}  // namespace kel
