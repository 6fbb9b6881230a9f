// Constant alpha without a key, SSE2: every byte is mixed with the same weight, so rows are
// plain byte runs, 16 bytes a step, on 16-bit lanes: (s * a + d * (256 - a)) >> 8.
#include <emmintrin.h>

#include "image/pixel_kernels_simd_p.h"

namespace kel {
namespace {

inline __m128i Mix16(__m128i s, __m128i d, __m128i w, __m128i inverse) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, inverse)), 8);
}

struct ConstMix {
  __m128i weight, inverse, zero;

  explicit ConstMix(int alpha)
      : weight(_mm_set1_epi16(static_cast<short>(alpha))),
        inverse(_mm_set1_epi16(static_cast<short>(256 - alpha))),
        zero(_mm_setzero_si128()) {}

  __m128i At(const std::uint8_t* dst, const std::uint8_t* src) const {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i low = Mix16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), weight, inverse);
    const __m128i high = Mix16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), weight, inverse);
    return _mm_packus_epi16(low, high);
  }
};

}  // namespace

// Rows of 16 bytes or more end with one step ending at the row's end, mixed before the loop
// writes: the bytes it shares with the step before come out the same from their old values, and
// short sprites have no byte-at-a-time tail.
void ConstAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const int bytes = count * 3;
  if (bytes < 16) {
    ConstAlphaRowReference(dst, src, count, alpha);
    return;
  }
  const ConstMix mix(alpha);
  const int last = bytes - 16;
  const __m128i lastMixed = mix.At(dst + last, src + last);
  for (int i = 0; i < last; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), mix.At(dst + i, src + i));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + last), lastMixed);
}

}  // namespace kel
