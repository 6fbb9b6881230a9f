// The rectangle scan sixteen at a time (AVX2).
#include <immintrin.h>

#include "geometry/rect_scan_simd_p.h"

namespace kel {
namespace {

struct Avx2 {
  static constexpr std::size_t kLanes = 16;
  static __m256i Splat(std::int16_t v) { return _mm256_set1_epi16(v); }
  static __m256i Load(const std::int16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static __m256i Greater(__m256i a, __m256i b) { return _mm256_cmpgt_epi16(a, b); }
  static __m256i Or(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
  static std::uint32_t ByteMask(__m256i v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
};

}  // namespace

std::size_t MeetScanAvx2(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  return MeetScanByteMasks<Avx2>(c, blocks, q, out);
}

}  // namespace kel
