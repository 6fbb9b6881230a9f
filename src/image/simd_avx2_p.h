#pragma once
// AVX2 building blocks shared by the *_avx2.cpp kernels (include only from those files).
//
// Eight 24-bit pixels are handled as eight 32-bit lanes (blue, green, red, pad): pixels 0-3
// in the low 128-bit half, 4-7 in the high half, so byte shuffles never cross halves. Loads and
// stores touch exactly the 24 bytes of the eight pixels.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace kel {
namespace avx2 {

// 24 bytes at p into eight lanes (pad byte zero).
static inline __m256i Load8Rgb(const std::uint8_t* p) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));        // pixels 0-3 (+4 bytes)
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));   // (8 bytes+) pixels 4-7
  const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  return _mm256_shuffle_epi8(both, spread);
}

// The low three bytes of each lane, packed back to 24 contiguous bytes in bytes 0-23.
static inline __m256i PackRgb(__m256i lanes) {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(lanes, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
}

// 24 bytes at p into bytes 0-23 of a register, in memory order.
static inline __m256i Load24(const std::uint8_t* p) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

static inline void Store24(std::uint8_t* p, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(v, 1));
}

// Key as a lane value: blue | green << 8 | red << 16, pad zero as Load8Rgb leaves it.
static inline __m256i KeyLanes(ColorKey key) {
  return _mm256_set1_epi32(key.blue | (key.green << 8) | (key.red << 16));
}

// Bit i set when lane i is all ones.
static inline int LaneMask(__m256i v) { return _mm256_movemask_ps(_mm256_castsi256_ps(v)); }

// (s * w + d * (256 - w)) >> 8 on 16-bit lanes; w in 0..256, so the sum fits 16 bits unsigned.
static inline __m256i Mix16(__m256i s, __m256i d, __m256i w) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, w), _mm256_mullo_epi16(d, inverse)), 8);
}

// Thirty-two bytes mixed with one weight.
static inline __m256i MixBytes(__m256i s, __m256i d, __m256i w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = Mix16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), w);
  const __m256i high = Mix16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), w);
  return _mm256_packus_epi16(low, high);
}

}  // namespace avx2
}  // namespace kel
