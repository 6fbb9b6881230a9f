// Colour key, SSSE3: sixteen pixels (48 bytes, three registers) a step, then four, then the
// scalar loop. A step whose pixels are all key colour costs no destination access; any other
// step selects per byte between source and destination, without telling key-free steps apart
// (on content made of runs a third outcome costs more in mispredicted branches than it saves).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {

void ColorKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  int i = sse2::KeyedSteps(dst, src, count, sse2::KeyTest(key), ssse3::ByteMasks,
                           [](__m128i s, __m128i d, __m128i keyed) { return sse2::Select(s, d, keyed); });
  dst += i * 3, src += i * 3;
  const __m128i keyLanes = ssse3::KeyLanes(key);
  for (; i + 4 <= count; i += 4, dst += 12, src += 12) {
    const __m128i source = ssse3::Load12(src);
    const __m128i isKey = _mm_cmpeq_epi32(ssse3::SpreadRgb(source), keyLanes);
    const int keyedLanes = ssse3::LaneMask(isKey);
    if (keyedLanes == 0xF) continue;
    ssse3::Store12(dst, ssse3::Select(source, ssse3::Load12(dst), ssse3::PackRgb(isKey)));
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
