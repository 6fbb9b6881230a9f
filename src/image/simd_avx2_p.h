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

namespace kel {
namespace avx2 {

// Constant-weight mixing with byte multiplies. For a weight w <= 127, (x - y) * w fits a
// signed 16-bit lane, maddubs computes it from the interleaved bytes, and the arithmetic shift
// gives floor((x - y) * w / 256), a value in -127..126 that packs to a signed byte; y plus it
// is the result, exact in wrapping byte arithmetic because the true value is a byte.
//   a <= 127: x = s, y = d, w = a.
//   a >= 129: new = s + floor((d - s) * (256 - a) / 256), the same identity with roles swapped.
//   a == 128: new = floor((s + d) / 2), the rounded-up average less the lost low bit.
struct ConstMix {
  int mode;  // 0: direct, 1: swapped, 2: halves
  __m256i weights;

  explicit ConstMix(int alpha)
      : mode(alpha < 128 ? 0 : alpha > 128 ? 1 : 2),
        weights(PairWeights(alpha < 128 ? alpha : 256 - alpha)) {}

  // Byte pairs (w, -w): -w as a byte is 256 - w.
  static __m256i PairWeights(int w) { return _mm256_set1_epi16(static_cast<short>(w | (256 - w) << 8)); }

  __m256i Apply(__m256i s, __m256i d) const {
    if (mode == 2) return _mm256_sub_epi8(_mm256_avg_epu8(s, d), _mm256_and_si256(_mm256_xor_si256(s, d), _mm256_set1_epi8(1)));
    const __m256i x = mode == 0 ? s : d, y = mode == 0 ? d : s;
    const __m256i low = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(x, y), weights), 8);
    const __m256i high = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(x, y), weights), 8);
    return _mm256_add_epi8(y, _mm256_packs_epi16(low, high));
  }
};

// Which bytes of 32 pixels (96 bytes in three registers) belong to pixels that differ from the
// key: bit i of the 96-bit draw mask (low: bytes 0-63, high: bytes 64-95) stands for byte i.
// Byte compares give a 96-bit "equal" mask; a pixel is drawn when any of its three bits is
// clear; the result is spread back over the pixel's three bytes.
struct DrawMask96 {
  std::uint64_t low;
  std::uint32_t high;
  bool None() const { return (low | high) == 0; }
  bool All() const { return low == ~0ull && high == ~0u; }
};

class KeyTest96 {
 public:
  explicit KeyTest96(ColorKey key) {
    alignas(32) std::uint8_t bytes[96];
    const std::uint8_t order[3] = {key.blue, key.green, key.red};
    for (int i = 0; i < 96; ++i) bytes[i] = order[i % 3];
    p0_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
    p1_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    p2_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 64));
  }

  DrawMask96 Test(__m256i s0, __m256i s1, __m256i s2) const {
    const std::uint64_t equalLow = Bits(s0, p0_) | static_cast<std::uint64_t>(Bits(s1, p1_)) << 32;
    const std::uint64_t differLow = ~equalLow, differHigh = ~Bits(s2, p2_);
    const std::uint64_t startsLow = 0x9249249249249249ull;  // bits 0, 3, ..., 63
    const std::uint32_t startsHigh = 0x24924924u;           // bits 66, 69, ..., 93, less 64
    const std::uint64_t anyLow = differLow | (differLow >> 1 | differHigh << 63) | (differLow >> 2 | differHigh << 62);
    const std::uint64_t pixelsLow = anyLow & startsLow;
    const std::uint32_t pixelsHigh = (differHigh | differHigh >> 1 | differHigh >> 2) & startsHigh;
    const std::uint32_t carry = static_cast<std::uint32_t>(pixelsLow >> 63) * 3;  // pixel 21 spans bytes 63-65
    return {pixelsLow | pixelsLow << 1 | pixelsLow << 2, pixelsHigh | pixelsHigh << 1 | pixelsHigh << 2 | carry};
  }

 private:
  static std::uint32_t Bits(__m256i s, __m256i pattern) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, pattern)));
  }
  __m256i p0_, p1_, p2_;
};

// 32 mask bits to 32 mask bytes (bit i set: byte i all ones).
static inline __m256i BytesFromBits(std::uint32_t bits) {
  const __m256i spread = _mm256_shuffle_epi8(
      _mm256_set1_epi32(static_cast<int>(bits)),
      _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
  return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
}

static inline __m256i LoadAt(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

static inline void StoreAt(std::uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

}  // namespace avx2
}  // namespace kel
