#pragma once
// AVX2 building blocks shared by the *_avx2.cpp kernels (include only from those files).
//
// Eight 24-bit pixels are handled as eight 32-bit lanes (blue, green, red, pad): pixels 0-3
// in the low 128-bit half, 4-7 in the high half, so byte shuffles never cross halves. Loads and
// stores touch exactly the 24 bytes of the eight pixels.
// (Not a whole 32-byte store with eight stale bytes: the next step's load of those bytes cannot
// be forwarded from a store it only partly overlaps, and waits for it; measured five times slower.)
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

// Eight 24-bit pixels at p widened to 16-bit lanes, in the order _mm256_unpack{lo,hi}_epi8 gives
// eight 32-bit pixels: low = pixels 0, 1 | 4, 5, high = pixels 2, 3 | 6, 7; pad words zero.
struct Wide {
  __m256i low, high;
};

static inline Wide LoadWideRgb(const std::uint8_t* p) {
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));       // pixels 0-3 (+4 bytes)
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));  // (8 bytes+) pixels 4-7
  const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
  const __m256i low = _mm256_setr_epi8(0, -1, 1, -1, 2, -1, -1, -1, 3, -1, 4, -1, 5, -1, -1, -1,  //
                                       4, -1, 5, -1, 6, -1, -1, -1, 7, -1, 8, -1, 9, -1, -1, -1);
  const __m256i high = _mm256_setr_epi8(6, -1, 7, -1, 8, -1, -1, -1, 9, -1, 10, -1, 11, -1, -1, -1,  //
                                        10, -1, 11, -1, 12, -1, -1, -1, 13, -1, 14, -1, 15, -1, -1, -1);
  return {_mm256_shuffle_epi8(both, low), _mm256_shuffle_epi8(both, high)};
}

// Eight 32-bit lane values (each below 2^16) repeated over the four 16-bit lanes of their pixel,
// in the order of Wide.
static inline Wide SpreadLanes(__m256i v) {
  const __m256i low = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                       0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i high = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                        8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  return {_mm256_shuffle_epi8(v, low), _mm256_shuffle_epi8(v, high)};
}

// d + floor((s - d) * w / 256) on 16-bit lanes, given 2w (w in 0..256): (s - d) * 128 fits 16
// bits signed, and the high half of its product with 2w is floor((s - d) * w / 256) exactly.
static inline __m256i MixTwice(__m256i s, __m256i d, __m256i twiceWeight) {
  return _mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(s, d), 7), twiceWeight));
}

// Eight BGRA source pixels mixed into the eight BGR pixels at dst, each with its own weight
// (2w in its 32-bit lane); the result in lanes, pad bytes meaningless.
static inline __m256i MixEightOver(__m256i source, const std::uint8_t* dst, __m256i twiceWeights) {
  const Wide w = SpreadLanes(twiceWeights);
  const Wide d = LoadWideRgb(dst);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = MixTwice(_mm256_unpacklo_epi8(source, zero), d.low, w.low);
  const __m256i high = MixTwice(_mm256_unpackhi_epi8(source, zero), d.high, w.high);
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

  // Mode known at compile time, for loops made once per mode.
  template <int Mode>
  __m256i ApplyAs(__m256i s, __m256i d) const {
    if (Mode == 2) return _mm256_sub_epi8(_mm256_avg_epu8(s, d), _mm256_and_si256(_mm256_xor_si256(s, d), _mm256_set1_epi8(1)));
    const __m256i x = Mode == 0 ? s : d, y = Mode == 0 ? d : s;
    const __m256i low = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(x, y), weights), 8);
    const __m256i high = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(x, y), weights), 8);
    return _mm256_add_epi8(y, _mm256_packs_epi16(low, high));
  }

  __m256i Apply(__m256i s, __m256i d) const {
    return mode == 0 ? ApplyAs<0>(s, d) : mode == 1 ? ApplyAs<1>(s, d) : ApplyAs<2>(s, d);
  }
};

// The colour key over 32 pixels (96 bytes, three registers) by bytes, for rows of one step (see
// KeyTest32 for wider ones). Byte compares against the key
// repeated in phase give a 96-bit "equal" mask (bit i: byte i matches); all ones means every
// pixel is key colour, a test cheap enough to skip key runs before any other work. A pixel is
// key colour when the three bits of its bytes are set: the AND of the mask with itself moved
// by one and two bits, kept at each pixel's first byte, gives 32 pixel bits. Each byte of the
// register masks then picks the bit of its pixel's first byte with a byte shuffle of those 96
// bits, an AND with that bit and a compare.
struct KeyBits96 {
  std::uint64_t low;   // bytes 0-63
  std::uint32_t high;  // bytes 64-95
  bool All() const { return low == ~0ull && high == ~0u; }
};


// For each byte position g of 96: its phase g % 3, and where the bit of its pixel's first
// byte s = g - g % 3 lies among 96 bits (byte s / 8, bit s % 8).
struct KeyTables {
  alignas(32) std::uint8_t phase[96];
  alignas(32) std::uint8_t startByte[96];
  alignas(32) std::uint8_t startBit[96];
};

constexpr KeyTables MakeKeyTables() {
  KeyTables t{};
  for (int g = 0; g < 96; ++g) {
    const int start = g - g % 3;
    t.phase[g] = static_cast<std::uint8_t>(g % 3);
    t.startByte[g] = static_cast<std::uint8_t>(start / 8);
    t.startBit[g] = static_cast<std::uint8_t>(1 << (start % 8));
  }
  return t;
}

constexpr KeyTables kKeyTables = MakeKeyTables();

class KeyTest96 {
 public:
  // Register k holds the key bytes for byte positions 32k..32k+31, byte i being key[i % 3]:
  // a shuffle of the broadcast key by the positions' phases.
  explicit KeyTest96(ColorKey key) {
    const __m256i keyBytes = _mm256_set1_epi32(key.blue | (key.green << 8) | (key.red << 16));
    pattern0_ = _mm256_shuffle_epi8(keyBytes, Load(kKeyTables.phase));
    pattern1_ = _mm256_shuffle_epi8(keyBytes, Load(kKeyTables.phase + 32));
    pattern2_ = _mm256_shuffle_epi8(keyBytes, Load(kKeyTables.phase + 64));
  }

  KeyBits96 Equal(__m256i s0, __m256i s1, __m256i s2) const {
    return {Bits(s0, pattern0_) | static_cast<std::uint64_t>(Bits(s1, pattern1_)) << 32, Bits(s2, pattern2_)};
  }

  // The 32 pixel bits, at each pixel's first byte position, in both halves of a register.
  static __m256i PixelBits(KeyBits96 equal) {
    const std::uint64_t high = equal.high;
    const std::uint64_t startsLow = 0x9249249249249249ull;  // bits 0, 3, ..., 63
    const std::uint64_t startsHigh = 0x24924924u;           // bits 66, 69, ..., 93, less 64
    const std::uint64_t keyLow = equal.low & (equal.low >> 1 | high << 63) & (equal.low >> 2 | high << 62) & startsLow;
    const std::uint64_t keyHigh = high & high >> 1 & high >> 2 & startsHigh;
    const __m128i bits = _mm_insert_epi64(_mm_cvtsi64_si128(static_cast<long long>(keyLow)), static_cast<long long>(keyHigh), 1);
    return _mm256_broadcastsi128_si256(bits);
  }

  // All ones on the bytes of register k (0..2) that belong to key-coloured pixels.
  static __m256i KeyBytes(__m256i pixelBits, int k) {
    const __m256i bit = Load(kKeyTables.startBit + 32 * k);
    return _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(pixelBits, Load(kKeyTables.startByte + 32 * k)), bit), bit);
  }

 private:

  static __m256i Load(const std::uint8_t* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }
  static std::uint32_t Bits(__m256i s, __m256i pattern) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, pattern)));
  }
  __m256i pattern0_, pattern1_, pattern2_;
};

// KeyTest32's permutes and picks. Memory register r, half h covers pixels (32r + 16h) / 3 ..
// (32r + 16h + 15) / 3, at most two groups from group f = (32r + 16h) / 12: its 32-bit groups are
// f and f + 1 (then two unused), and byte b picks byte 4 * (G - f) + q % 4 of them, for its pixel q
// in group G.
struct KeyTest32Tables {
  alignas(32) std::int32_t groups[3][8];
  alignas(32) std::uint8_t picks[3][32];
};

constexpr KeyTest32Tables MakeKeyTest32Tables() {
  KeyTest32Tables t{};
  for (int r = 0; r < 3; ++r) {
    for (int h = 0; h < 2; ++h) {
      const int first = (32 * r + 16 * h) / 12;
      for (int d = 0; d < 4; ++d) {
        const int g = first + d < 8 ? first + d : 7;
        t.groups[r][4 * h + d] = (g % 2) * 4 + g / 2;
      }
      for (int b = 0; b < 16; ++b) {
        const int q = (32 * r + 16 * h + b) / 3;
        t.picks[r][16 * h + b] = static_cast<std::uint8_t>(4 * (q / 4 - first) + q % 4);
      }
    }
  }
  return t;
}

constexpr KeyTest32Tables kKeyTest32Tables = MakeKeyTest32Tables();

// The colour key over 32 pixels (96 bytes, three registers in memory order) by whole pixels.
// Four registers of eight pixels, one 32-bit lane each (pad byte zero), are compared with the key
// as one value a lane, and their lane masks packed to one byte a pixel (signed packs of 32- then
// 16-bit lanes, which keep the two 128-bit halves apart): byte j of half h is pixel
//   8 * (2 * (j / 8) + j % 8 / 4) + 4h + j % 4,
// so that the 32-bit group G of the packed register (pixels 4G..4G+3) is group (G % 2) * 4 + G / 2.
// Their sign bits are the all-key test. A memory register's byte masks come from the packed one by
// a permute of 32-bit groups, bringing the two groups a 128-bit half draws on into it, and a byte
// shuffle giving each byte its pixel's byte: three shuffles a register of eight pixels, three
// packs and two shuffles a memory register, in place of the mask arithmetic on general registers
// that whole-pixel tests by bytes need.
// A register of eight pixels is one 32-byte load from 4 bytes before them, each half of which holds
// four whole pixels (bytes 4-15 and 16-27 of the load); at the step's first or last register, when
// those 4 bytes may lie outside the row, Load8Rgb's two exact loads instead.
class KeyTest32 {
 public:
  explicit KeyTest32(ColorKey key) : key_(KeyLanes(key)) {
    for (int r = 0; r < 3; ++r) {
      groups_[r] = _mm256_load_si256(reinterpret_cast<const __m256i*>(kKeyTest32Tables.groups[r]));
      picks_[r] = _mm256_load_si256(reinterpret_cast<const __m256i*>(kKeyTest32Tables.picks[r]));
    }
  }

  // One byte a pixel, all ones where the pixel is key colour, in the packed order. ExactFirst and
  // ExactLast: read nothing before the first pixel or after the last.
  template <bool ExactFirst, bool ExactLast>
  __m256i PixelBytes(const std::uint8_t* src) const {
    const __m256i l0 = ExactFirst ? Load8Rgb(src) : LanesFromBefore(src);
    const __m256i l3 = ExactLast ? Load8Rgb(src + 72) : LanesFromBefore(src + 72);
    const __m256i low = _mm256_packs_epi32(Equal(l0), Equal(LanesFromBefore(src + 24)));
    const __m256i high = _mm256_packs_epi32(Equal(LanesFromBefore(src + 48)), Equal(l3));
    return _mm256_packs_epi16(low, high);
  }

  // The sign bits of PixelBytes: all ones when every pixel is key colour, zero when none is.
  static int Signs(__m256i pixelBytes) { return _mm256_movemask_epi8(pixelBytes); }

  // All ones on the bytes of memory register k (0..2) that belong to key-coloured pixels.
  __m256i KeyBytes(__m256i pixelBytes, int k) const {
    return _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(pixelBytes, groups_[k]), picks_[k]);
  }

 private:
  // Eight pixels at p in lanes, from p - 4.
  static __m256i LanesFromBefore(const std::uint8_t* p) {
    const __m256i spread = _mm256_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1,  //
                                            0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 4)), spread);
  }

  __m256i Equal(__m256i lanes) const { return _mm256_cmpeq_epi32(lanes, key_); }

  __m256i key_;
  __m256i groups_[3], picks_[3];
};

static inline __m256i LoadAt(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

static inline void StoreAt(std::uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

}  // namespace avx2
}  // namespace kel
