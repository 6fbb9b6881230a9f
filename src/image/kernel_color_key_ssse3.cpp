// Colour key, SSSE3: four pixels a step; all-key steps skip the destination, key-free steps copy.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {

void ColorKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const __m128i keyLanes = ssse3::KeyLanes(key);
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 12, src += 12) {
    const __m128i source = ssse3::Load12(src);
    const __m128i isKey = _mm_cmpeq_epi32(ssse3::SpreadRgb(source), keyLanes);
    const int keyed = ssse3::LaneMask(isKey);
    if (keyed == 0xF) continue;
    if (keyed == 0) {
      ssse3::Store12(dst, source);
      continue;
    }
    ssse3::Store12(dst, ssse3::Select(source, ssse3::Load12(dst), ssse3::PackRgb(isKey)));
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
