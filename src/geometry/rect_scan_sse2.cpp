// The rectangle scan eight at a time (SSE2).
#include <emmintrin.h>

#include "geometry/rect_scan_p.h"

namespace kel {

std::size_t MeetScanSse2(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  const __m128i qLeft = _mm_set1_epi16(q.left), qTop = _mm_set1_epi16(q.top);
  const __m128i qRight = _mm_set1_epi16(q.right), qBottom = _mm_set1_epi16(q.bottom);
  const auto load = [](const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; i += 8) {
    // Apart when left > q.right, q.left > right, top > q.bottom or q.top > bottom.
    __m128i apart = _mm_cmpgt_epi16(load(c.left + i), qRight);
    apart = _mm_or_si128(apart, _mm_cmpgt_epi16(qLeft, load(c.right + i)));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi16(load(c.top + i), qBottom));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi16(qTop, load(c.bottom + i)));
    // Two mask bits a rectangle: the even ones are enough.
    for (unsigned meet = ~static_cast<unsigned>(_mm_movemask_epi8(apart)) & 0x5555u; meet != 0; meet &= meet - 1) {
      out[found++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(meet)) / 2;
    }
  }
  return found;
}

}  // namespace kel
