// The rectangle scan eight at a time (SSE2).
#include <emmintrin.h>

#include "geometry/rect_scan_simd_p.h"

namespace kel {
namespace {

// Sse2 supplies MeetScanByteMasks with eight signed 16-bit lanes; Greater is a signed comparison
// that sets a lane to all ones when a > b.
struct Sse2 {
  static constexpr std::size_t kLanes = 8;
  static __m128i Splat(std::int16_t v) { return _mm_set1_epi16(v); }
  static __m128i Load(const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static __m128i Greater(__m128i a, __m128i b) { return _mm_cmpgt_epi16(a, b); }
  static __m128i Or(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
  // _mm_movemask_epi8 gives one bit per byte, so each lane gives two equal bits and 16 bits in
  // all; the scan keeps the even ones.
  static std::uint32_t ByteMask(__m128i v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};

}  // namespace

// Writes to out the indexes of rectangles that meet q, in index order, and returns how many there
// are.
std::size_t MeetScanSse2(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  return MeetScanByteMasks<Sse2>(c, blocks, q, out);
}

}  // namespace kel
