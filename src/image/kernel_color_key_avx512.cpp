// Colour key, AVX-512: 64 pixels a step, a row's ends and narrow blits on the AVX2 row kernel
// (simd_avx512_p.h: RunRow, RunRect). The key test compares whole pixels, one 32-bit lane each (rows permuted into lanes), rather than
// assembling pixel results from byte compares; its pixel bits become byte masks by the inverse
// permute. A step whose pixels are all key colour costs no destination access; any other step
// selects per byte between source and destination.
#include "image/pixel_kernels_simd_p.h"
#include "image/pixel_rects_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

struct ColorKeyStep {
  avx512::KeyTest test;

  [[gnu::always_inline]] void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
    const avx512::Rows s = avx512::LoadRows(src);
    const avx512::PixelMask keyed = test.Pixels(avx512::ToLanes(s));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // runs of key break the stream
    if (keyed.All()) return;
    const avx512::Rows d = avx512::LoadRows(dst);
    const avx512::Rows masks = avx512::ByteMasks(keyed);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) { return avx512::Select(masks.r[r], d.r[r], s.r[r]); }));
  }
};

}  // namespace

void ColorKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  avx512::RunRow<3>(ColorKeyStep{avx512::KeyTest(key)}, ColorKeyRowAvx2, dst, src, count, key);
}

void ColorKeyRectAvx512(const RectPixels& rect, ColorKey key) {
  if (rect.width < avx512::kWideFrom) return EachRowThrough(rect, ColorKeyRowAvx2, key);
  avx512::RunRect<3>(ColorKeyStep{avx512::KeyTest(key)}, ColorKeyRowAvx2, rect, key);
}

}  // namespace kel
