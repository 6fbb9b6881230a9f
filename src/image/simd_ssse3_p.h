#pragma once
// SSSE3 building blocks shared by the *_ssse3.cpp kernels (include only from those files).
// Whole steps are sixteen pixels in rows (simd_sse2_p.h); the rest of a row goes four pixels
// at a time as four 32-bit lanes (blue, green, red, pad), whose loads and stores touch exactly
// the 12 bytes of the four pixels.
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "image/simd_sse2_p.h"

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

// Each pixel's alpha word repeated over its four 16-bit lanes (two widened pixels).
static inline __m128i SpreadAlpha(__m128i widened) {
  return _mm_shuffle_epi8(widened, _mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
}

// The rows of a step from its sixteen pixels as four registers of 32-bit lanes (a BGRA source):
// row register r draws on lane registers r and r + 1 only. Its byte b is channel g % 3 of pixel
// g / 3, g = 16r + b, which "rgb" takes from the lanes.
struct RowTables {
  alignas(16) std::int8_t rgb[3][2][16];
  alignas(16) std::int8_t bitsToBytes[3][16];  // byte b of row r: byte (16r + b) / 8 of the mask
  alignas(16) std::int8_t pixelOf[3][16];      // byte b of row r: pixel (16r + b) / 3
  // Half h (bytes 8h to 8h + 7 of the step): for each byte, the pair of its pixel p in
  // AlphaPairs, bytes 2p and 2p + 1 of its register (pixels 0-7 for h < 3, 8-15 from h = 3).
  alignas(16) std::int8_t pairOf[6][16];
};

constexpr RowTables MakeRowTables() {
  RowTables t{};
  for (int r = 0; r < 3; ++r) {
    for (int b = 0; b < 16; ++b) {
      const int g = 16 * r + b, pixel = g / 3, lane = pixel / 4, at = 4 * (pixel % 4);
      for (int k = 0; k < 2; ++k) t.rgb[r][k][b] = static_cast<std::int8_t>(lane == r + k ? at + g % 3 : -128);
      t.bitsToBytes[r][b] = static_cast<std::int8_t>(g / 8);
      t.pixelOf[r][b] = static_cast<std::int8_t>(g / 3);
    }
  }
  for (int h = 0; h < 6; ++h) {
    for (int b = 0; b < 8; ++b) {
      const int pixel = (8 * h + b) / 3 % 8;
      t.pairOf[h][2 * b] = static_cast<std::int8_t>(2 * pixel);
      t.pairOf[h][2 * b + 1] = static_cast<std::int8_t>(2 * pixel + 1);
    }
  }
  return t;
}

constexpr RowTables kRowTables = MakeRowTables();

static inline __m128i Table(const std::int8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

static inline __m128i FromLanes(const __m128i* lanes, const std::int8_t (*table)[16]) {
  return _mm_or_si128(_mm_shuffle_epi8(lanes[0], Table(table[0])), _mm_shuffle_epi8(lanes[1], Table(table[1])));
}

static inline sse2::Rows RowsOfLanes(const __m128i* lanes) {
  return {{FromLanes(lanes, kRowTables.rgb[0]), FromLanes(lanes + 1, kRowTables.rgb[1]),
           FromLanes(lanes + 2, kRowTables.rgb[2])}};
}

// The 48 mask bits of a step as byte masks of its rows (all ones where the byte's bit is set):
// each byte takes the mask byte that holds its bit, keeps that bit and compares.
static inline sse2::Rows ByteMasks(std::uint64_t bits48) {
  const __m128i bits = _mm_cvtsi64_si128(static_cast<long long>(bits48));
  const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const auto row = [&](int r) {
    return _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(bits, Table(kRowTables.bitsToBytes[r])), bit), bit);
  };
  return {{row(0), row(1), row(2)}};
}

// The alphas (byte 3 of each lane) of lane registers k and k + 1 as eight 16-bit words.
static inline __m128i AlphaWords(const __m128i* lanes, int k) {
  return _mm_packs_epi32(_mm_srli_epi32(lanes[k], 24), _mm_srli_epi32(lanes[k + 1], 24));
}

// The sixteen alpha bytes of a step's four lane registers, in pixel order.
static inline __m128i AlphasOfLanes(const __m128i* lanes) { return _mm_packus_epi16(AlphaWords(lanes, 0), AlphaWords(lanes, 2)); }

// The sixteen alphas faded by c, (alpha * c) >> 8, given c << 8 in every 16-bit word: the high
// half of alpha * (c << 8) is that shift.
static inline __m128i FadedAlphasOfLanes(const __m128i* lanes, __m128i fadeWords) {
  return _mm_packus_epi16(_mm_mulhi_epu16(AlphaWords(lanes, 0), fadeWords), _mm_mulhi_epu16(AlphaWords(lanes, 2), fadeWords));
}

// Row register r of a step from one byte per pixel (an alpha, a mask): each byte of the row
// gets its pixel's byte.
static inline __m128i RowOfPixelBytes(__m128i perPixel, int r) {
  return _mm_shuffle_epi8(perPixel, Table(kRowTables.pixelOf[r]));
}

// The weights of MixPairs for sixteen alphas a: unsigned byte pairs (a, 256 - a), pixels 0-7
// in low and 8-15 in high. Alpha 0 gives (0, 0).
struct AlphaPairs {
  __m128i low, high;
};

static inline AlphaPairs PairsOf(__m128i alphas) {
  const __m128i rest = _mm_sub_epi8(_mm_setzero_si128(), alphas);
  return {_mm_unpacklo_epi8(alphas, rest), _mm_unpackhi_epi8(alphas, rest)};
}

// The pairs of the bytes 0-7 (k = 0) or 8-15 (k = 1) of row register r.
static inline __m128i RowPairs(const AlphaPairs& pairs, int r, int k) {
  const int half = 2 * r + k;
  return _mm_shuffle_epi8(half < 3 ? pairs.low : pairs.high, Table(kRowTables.pairOf[half]));
}

// d + floor((s - d) * a / 256) for the sixteen bytes of a row register, each with its own
// weight a in 1..255 (255 is the formula's, not a copy), given as pairs (a, 256 - a) for bytes
// 0-7 and 8-15. With s' = s - 128 and d' = d - 128 as signed bytes, maddubs gives
// M = a * s' + (256 - a) * d' = a * s + (256 - a) * d - 32768, within 16 bits signed; the result
// is floor(M / 256) + 128, where floor(M / 256) packs to a signed byte exactly and adding 128 is
// flipping its top bit. Weight 0 would need the byte 256: its bytes come out wrong (the pair
// (0, 0) gives 128, nothing overflows) and callers replace them.
static inline __m128i MixPairs(__m128i s, __m128i d, __m128i pairsLow, __m128i pairsHigh) {
  const __m128i bias = _mm_set1_epi8(-128);
  const __m128i sBiased = _mm_xor_si128(s, bias), dBiased = _mm_xor_si128(d, bias);
  const __m128i low = _mm_srai_epi16(_mm_maddubs_epi16(pairsLow, _mm_unpacklo_epi8(sBiased, dBiased)), 8);
  const __m128i high = _mm_srai_epi16(_mm_maddubs_epi16(pairsHigh, _mm_unpackhi_epi8(sBiased, dBiased)), 8);
  return _mm_xor_si128(_mm_packs_epi16(low, high), bias);
}

// Constant-weight mixing with byte multiplies. For a weight w <= 127, (x - y) * w fits a
// signed 16-bit lane, maddubs computes it from the interleaved bytes, and the arithmetic shift
// gives floor((x - y) * w / 256), a value in -127..126 that packs to a signed byte; y plus it
// is the result, exact in wrapping byte arithmetic because the true value is a byte.
//   a <= 127: x = s, y = d, w = a.
//   a >= 129: new = s + floor((d - s) * (256 - a) / 256), the same identity with roles swapped.
//   a == 128: new = floor((s + d) / 2), the rounded-up average less the lost low bit.
class ConstMix {
 public:
  explicit ConstMix(int alpha)
      : mode_(alpha < 128 ? 0 : alpha > 128 ? 1 : 2),
        weights_(_mm_set1_epi16(static_cast<short>(PairWeight(alpha < 128 ? alpha : 256 - alpha)))) {}

  int mode() const { return mode_; }

  template <int Mode>
  __m128i ApplyAs(__m128i s, __m128i d) const {
    if (Mode == 2) return _mm_sub_epi8(_mm_avg_epu8(s, d), _mm_and_si128(_mm_xor_si128(s, d), _mm_set1_epi8(1)));
    return _mm_add_epi8(Mode == 0 ? d : s, ChangeAs<Mode>(s, d));
  }

  // Modes 0 and 1: floor((x - y) * w / 256) as signed bytes, what ApplyAs adds to y (d in mode
  // 0, so a zeroed byte leaves d).
  template <int Mode>
  __m128i ChangeAs(__m128i s, __m128i d) const {
    const __m128i x = Mode == 0 ? s : d, y = Mode == 0 ? d : s;
    const __m128i low = _mm_srai_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(x, y), weights_), 8);
    const __m128i high = _mm_srai_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(x, y), weights_), 8);
    return _mm_packs_epi16(low, high);
  }

  __m128i Apply(__m128i s, __m128i d) const {
    return mode_ == 0 ? ApplyAs<0>(s, d) : mode_ == 1 ? ApplyAs<1>(s, d) : ApplyAs<2>(s, d);
  }

 private:
  // Byte pair (w, -w): -w as a byte is 256 - w.
  static int PairWeight(int w) { return w | (256 - w) << 8; }

  int mode_;
  __m128i weights_;
};

}  // namespace ssse3
}  // namespace kel
