// Constant alpha with a colour key, SSE2: sixteen pixels (48 bytes) a step, then the scalar
// loop. All-key steps are skipped; any other is mixed on 16-bit lanes and blended back by the
// key's byte masks.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {

void ConstAlphaKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m128i twiceWeight = _mm_set1_epi16(static_cast<short>(2 * alpha));
  const sse2::KeyTest test(key);
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 48) {
    const sse2::Rows s = sse2::LoadRows(src);
    const std::uint64_t equal = test.Equal(s);
    sse2::FetchAhead(dst);
    if (equal == sse2::kAllBytes48) continue;
    const sse2::Rows keyed = sse2::ByteMasks(sse2::KeyTest::KeyBytes(equal));
    sse2::StoreEachRow(dst, [&](int r) {
      const __m128i d = sse2::LoadAt(dst + 16 * r);
      return sse2::Select(sse2::MixBytesTwice(s.r[r], d, twiceWeight), d, keyed.r[r]);
    });
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
