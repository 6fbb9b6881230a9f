// Constant alpha with a colour key, AVX-512: 64 pixels a step, with the key test of the colour
// key kernel; all-key steps are skipped, any other is mixed and blended back by the key's byte
// masks. The rest of a row goes to the AVX2 loop. (Without a key the AVX2 loop already runs at
// memory speed; 64-byte registers gain nothing there.)
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

// Whole 64-pixel steps of a keyed row, one loop per mixing mode; returns the pixels done.
template <int Mode>
int ConstAlphaKeySteps(std::uint8_t* dst, const std::uint8_t* src, int count, const avx512::ConstMix& mix,
                       const avx512::KeyTest& test) {
  int i = 0;
  for (; i + avx512::kStepPixels <= count; i += avx512::kStepPixels, dst += 192, src += 192) {
    const avx512::Rows s = avx512::LoadRows(src);
    const avx512::PixelMask keyed = test.Pixels(avx512::ToLanes(s));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // runs of key break the stream
    if (keyed.All()) continue;
    const avx512::Rows d = avx512::LoadRows(dst);
    const avx512::Rows masks = avx512::ByteMasks(keyed);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                        return avx512::Select(masks.r[r], d.r[r], mix.ApplyAs<Mode>(s.r[r], d.r[r]));
                      }));
  }
  return i;
}

}  // namespace

void ConstAlphaKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const int head = avx512::PixelsToAlign(dst, count);
  // A row that holds no aligned step (every sprite narrower than 64 pixels) goes to the AVX2
  // loop whole: one call, not a head and a tail call of its own.
  if (count - head < avx512::kStepPixels) {
    ConstAlphaKeyRowAvx2(dst, src, count, alpha, key);
    return;
  }
  ConstAlphaKeyRowAvx2(dst, src, head, alpha, key);
  dst += head * 3, src += head * 3, count -= head;
  const avx512::ConstMix mix(alpha);
  const avx512::KeyTest test(key);
  const int done = mix.mode() == 0   ? ConstAlphaKeySteps<0>(dst, src, count, mix, test)
                   : mix.mode() == 1 ? ConstAlphaKeySteps<1>(dst, src, count, mix, test)
                                     : ConstAlphaKeySteps<2>(dst, src, count, mix, test);
  ConstAlphaKeyRowAvx2(dst + done * 3, src + done * 3, count - done, alpha, key);
}

}  // namespace kel
