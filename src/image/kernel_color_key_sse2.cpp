// Colour key, SSE2: sixteen pixels (48 bytes, three registers) a step, then the scalar loop.
// A step whose pixels are all key colour costs no destination access; any other step selects
// per byte between source and destination (see the SSSE3 kernel). Without byte shuffles the
// key's pixel bits become byte masks by unpacking (sse2::ByteMasks).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {

void ColorKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const int i = sse2::KeyedSteps(dst, src, count, sse2::KeyTest(key), sse2::ByteMasks,
                                 [](__m128i s, __m128i d, __m128i keyed) { return sse2::Select(s, d, keyed); });
  dst += i * 3, src += i * 3;
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
