// Colour key, SSSE3: sixteen pixels (48 bytes, three registers) a step, then four, then the
// scalar loop. A step whose pixels are all key colour costs no destination access; any other
// step selects per byte between source and destination, without telling key-free steps apart
// (on content made of runs a third outcome costs more in mispredicted branches than it saves).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {

void ColorKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const sse2::KeyTest test(key);
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 48) {
    const sse2::Rows s = sse2::LoadRows(src);
    const std::uint64_t equal = test.Equal(s);
    sse2::FetchAhead(dst);
    if (equal == sse2::kAllBytes48) continue;
    const sse2::Rows keyed = ssse3::ByteMasks(sse2::KeyTest::KeyBytes(equal));
    sse2::StoreEachRow(dst, [&](int r) { return sse2::Select(s.r[r], sse2::LoadAt(dst + 16 * r), keyed.r[r]); });
  }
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
