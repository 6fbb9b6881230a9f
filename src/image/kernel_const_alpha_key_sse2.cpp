// Constant alpha with a colour key, SSE2: sixteen pixels (48 bytes) a step, then the scalar
// loop. All-key steps are skipped; any other is mixed on 16-bit lanes and blended back by the
// key's byte masks.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {

void ConstAlphaKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m128i twiceWeight = _mm_set1_epi16(static_cast<short>(2 * alpha));
  const int i = sse2::KeyedSteps(dst, src, count, sse2::KeyTest(key), sse2::ByteMasks, [&](__m128i s, __m128i d, __m128i keyed) {
    return sse2::Select(sse2::MixBytesTwice(s, d, twiceWeight), d, keyed);
  });
  dst += i * 3, src += i * 3;
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
