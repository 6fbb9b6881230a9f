// The rectangle scan thirty-two at a time (AVX-512 BW): each comparison narrows the mask of the
// one before.
#include <immintrin.h>

#include "geometry/rect_scan_p.h"

namespace kel {

std::size_t MeetScanAvx512(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  const __m512i qLeft = _mm512_set1_epi16(q.left), qTop = _mm512_set1_epi16(q.top);
  const __m512i qRight = _mm512_set1_epi16(q.right), qBottom = _mm512_set1_epi16(q.bottom);
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; i += 32) {
    __mmask32 meet = _mm512_cmple_epi16_mask(_mm512_loadu_si512(c.left + i), qRight);
    meet = _mm512_mask_cmpge_epi16_mask(meet, _mm512_loadu_si512(c.right + i), qLeft);
    meet = _mm512_mask_cmple_epi16_mask(meet, _mm512_loadu_si512(c.top + i), qBottom);
    meet = _mm512_mask_cmpge_epi16_mask(meet, _mm512_loadu_si512(c.bottom + i), qTop);
    for (std::uint32_t m = meet; m != 0; m &= m - 1) {
      out[found++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(m));
    }
  }
  return found;
}

}  // namespace kel
