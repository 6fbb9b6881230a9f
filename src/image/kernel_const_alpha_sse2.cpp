// Constant alpha without a key, SSE2: every byte is mixed with the same weight, so rows are
// plain byte runs, 16 bytes a step, on 16-bit lanes: (s * a + d * (256 - a)) >> 8.
#include <emmintrin.h>

#include "image/pixel_kernels_simd_p.h"

namespace kel {
namespace {

inline __m128i Mix16(__m128i s, __m128i d, __m128i w, __m128i inverse) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, inverse)), 8);
}

}  // namespace

void ConstAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const __m128i weight = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(256 - alpha));
  const __m128i zero = _mm_setzero_si128();
  const int bytes = count * 3;
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i low = Mix16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), weight, inverse);
    const __m128i high = Mix16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), weight, inverse);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
  }
  for (; i < bytes; ++i) dst[i] = MixChannel(src[i], dst[i], alpha);
}

}  // namespace kel
