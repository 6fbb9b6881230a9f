// Colour key, SSE2: sixteen pixels (48 bytes, three registers) a step, then the scalar loop.
// A step whose pixels are all key colour costs no destination access; any other step selects
// per byte between source and destination (see the SSSE3 kernel). Without byte shuffles the
// key's pixel bits become byte masks by unpacking (sse2::ByteMasks).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {

void ColorKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const sse2::KeyTest test(key);
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 48) {
    const sse2::Rows s = sse2::LoadRows(src);
    const std::uint64_t equal = test.Equal(s);
    sse2::FetchAhead(dst);
    if (equal == sse2::kAllBytes48) continue;
    const sse2::Rows keyed = sse2::ByteMasks(sse2::KeyTest::KeyBytes(equal));
    sse2::StoreEachRow(dst, [&](int r) { return sse2::Select(s.r[r], sse2::LoadAt(dst + 16 * r), keyed.r[r]); });
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
