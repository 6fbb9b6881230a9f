// The rectangle scan four at a time (SSE2).
#include <emmintrin.h>

#include "geometry/rect_scan_p.h"

namespace kel {

std::size_t MeetScanSse2(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  const __m128i qLeft = _mm_set1_epi32(q.left), qTop = _mm_set1_epi32(q.top);
  const __m128i qRight = _mm_set1_epi32(q.right), qBottom = _mm_set1_epi32(q.bottom);
  const auto load = [](const std::int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; i += 4) {
    // Apart when left > q.right, q.left > right, top > q.bottom or q.top > bottom.
    __m128i apart = _mm_cmpgt_epi32(load(c.left + i), qRight);
    apart = _mm_or_si128(apart, _mm_cmpgt_epi32(qLeft, load(c.right + i)));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi32(load(c.top + i), qBottom));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi32(qTop, load(c.bottom + i)));
    for (unsigned meet = ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(apart))) & 0xFu; meet != 0;
         meet &= meet - 1) {
      out[found++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(meet));
    }
  }
  return found;
}

}  // namespace kel
