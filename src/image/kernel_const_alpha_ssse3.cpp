// Constant alpha with a colour key, SSSE3: four pixels a step, keyed pixels taken back from
// the destination after mixing.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {

void ConstAlphaKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m128i weight = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i keyLanes = ssse3::KeyLanes(key);
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 12, src += 12) {
    const __m128i source = ssse3::Load12(src);
    const __m128i isKey = _mm_cmpeq_epi32(ssse3::SpreadRgb(source), keyLanes);
    const int keyed = ssse3::LaneMask(isKey);
    if (keyed == 0xF) continue;
    const __m128i d = ssse3::Load12(dst);
    __m128i mixed = ssse3::MixBytes(source, d, weight);
    if (keyed != 0) mixed = ssse3::Select(mixed, d, ssse3::PackRgb(isKey));
    ssse3::Store12(dst, mixed);
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
