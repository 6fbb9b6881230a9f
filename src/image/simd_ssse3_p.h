#pragma once
// SSSE3 building blocks shared by the *_ssse3.cpp kernels (include only from those files).
// Four 24-bit pixels are handled as four 32-bit lanes (blue, green, red, pad); loads and
// stores touch exactly the 12 bytes of the four pixels.
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

namespace kel {
namespace ssse3 {

// 12 bytes at p into bytes 0-11 of a register, in memory order.
static inline __m128i Load12(const std::uint8_t* p) {
  std::int32_t tail;
  std::memcpy(&tail, p + 8, sizeof tail);
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(tail));
}

static inline void Store12(std::uint8_t* p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
  std::memcpy(p + 8, &tail, sizeof tail);
}

static inline __m128i SpreadRgb(__m128i packed) {
  return _mm_shuffle_epi8(packed, _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
}

static inline __m128i PackRgb(__m128i lanes) {
  return _mm_shuffle_epi8(lanes, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
}

static inline __m128i KeyLanes(ColorKey key) { return _mm_set1_epi32(key.blue | (key.green << 8) | (key.red << 16)); }

static inline int LaneMask(__m128i v) { return _mm_movemask_ps(_mm_castsi128_ps(v)); }

// mask ? b : a, per byte (mask bytes all ones or zero).
static inline __m128i Select(__m128i a, __m128i b, __m128i mask) {
  return _mm_or_si128(_mm_andnot_si128(mask, a), _mm_and_si128(mask, b));
}

// (s * w + d * (256 - w)) >> 8 on 16-bit lanes; w in 0..256.
static inline __m128i Mix16(__m128i s, __m128i d, __m128i w) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), w);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, inverse)), 8);
}

static inline __m128i MixBytes(__m128i s, __m128i d, __m128i w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Mix16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), w);
  const __m128i high = Mix16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), w);
  return _mm_packus_epi16(low, high);
}

// Each pixel's alpha word repeated over its four 16-bit lanes (two widened pixels).
static inline __m128i SpreadAlpha(__m128i widened) {
  return _mm_shuffle_epi8(widened, _mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
}

}  // namespace ssse3
}  // namespace kel
