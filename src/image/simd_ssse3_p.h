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

// A step of a BGRA source split into its rows and its alphas. Each lane register k loses its
// alpha bytes to one byte shuffle that places its twelve colour bytes where a byte alignment
// (palignr) joins them into rows, and its four alphas into its own dword k, the four bytes the
// joins drop:
//   k = 0: colour 0-11 at bytes 4-15;             row 0 = bytes 4-15 of 0, bytes 0-3 of 1
//   k = 1: colour 0-3 at 0-3, 4-11 at 8-15;       row 1 = bytes 8-15 of 1, bytes 0-7 of 2
//   k = 2: colour 0-7 at 0-7, 8-11 at 12-15;      row 2 = bytes 12-15 of 2, bytes 0-11 of 3
//   k = 3: colour 0-11 at 0-11.
// The alphas then sit on the diagonal, dword k of register k, and three float shuffles gather
// them in pixel order.
struct StepTables {
  alignas(16) std::int8_t place[4][16];
  alignas(16) std::int8_t bitsToBytes[3][16];  // byte b of row r: byte (16r + b) / 8 of the mask
  // Half h (bytes 8h to 8h + 7 of the step): for each byte, the word of its pixel p in
  // WeightWords, bytes 2p and 2p + 1 of its register (pixels 0-7 for h < 3, 8-15 from h = 3).
  alignas(16) std::int8_t wordOf[6][16];
};

constexpr int PlacedAt(int k, int g) { return k == 0 ? 4 + g : k == 1 ? (g < 4 ? g : 4 + g) : k == 2 ? (g < 8 ? g : 4 + g) : g; }

constexpr StepTables MakeStepTables() {
  StepTables t{};
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 4; ++j) t.place[k][4 * k + j] = static_cast<std::int8_t>(4 * j + 3);
    for (int g = 0; g < 12; ++g) t.place[k][PlacedAt(k, g)] = static_cast<std::int8_t>(4 * (g / 3) + g % 3);
  }
  for (int r = 0; r < 3; ++r) {
    for (int b = 0; b < 16; ++b) t.bitsToBytes[r][b] = static_cast<std::int8_t>((16 * r + b) / 8);
  }
  for (int h = 0; h < 6; ++h) {
    for (int b = 0; b < 8; ++b) {
      const int pixel = (8 * h + b) / 3 % 8;
      t.wordOf[h][2 * b] = static_cast<std::int8_t>(2 * pixel);
      t.wordOf[h][2 * b + 1] = static_cast<std::int8_t>(2 * pixel + 1);
    }
  }
  return t;
}

constexpr StepTables kStepTables = MakeStepTables();

static inline __m128i Table(const std::int8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

struct PixelStep {
  sse2::Rows source;
  __m128i alphas;  // the sixteen alphas in pixel order
};

static inline PixelStep SplitStep(const std::uint8_t* src) {
  const auto placed = [&](int k) { return _mm_shuffle_epi8(sse2::LoadAt(src + 16 * k), Table(kStepTables.place[k])); };
  const __m128i q0 = placed(0), q1 = placed(1), q2 = placed(2), q3 = placed(3);
  const __m128 a01 = _mm_shuffle_ps(_mm_castsi128_ps(q0), _mm_castsi128_ps(q1), _MM_SHUFFLE(1, 1, 0, 0));
  const __m128 a23 = _mm_shuffle_ps(_mm_castsi128_ps(q2), _mm_castsi128_ps(q3), _MM_SHUFFLE(3, 3, 2, 2));
  return {{{_mm_alignr_epi8(q1, q0, 4), _mm_alignr_epi8(q2, q1, 8), _mm_alignr_epi8(q3, q2, 12)}},
          _mm_castps_si128(_mm_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0)))};
}

// The 48 mask bits of a step as byte masks of its rows (all ones where the byte's bit is set):
// each byte takes the mask byte that holds its bit, keeps that bit and compares.
static inline sse2::Rows ByteMasks(std::uint64_t bits48) {
  const __m128i bits = _mm_cvtsi64_si128(static_cast<long long>(bits48));
  const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const auto row = [&](int r) {
    return _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(bits, Table(kStepTables.bitsToBytes[r])), bit), bit);
  };
  return {{row(0), row(1), row(2)}};
}

// Per-pixel weights of a step as 16-bit words 4w, w in 0..256: pixels 0-7 in low, 8-15 in high.
struct WeightWords {
  __m128i low, high;
};

// 4 * (w + plus) from sixteen weight bytes w and sixteen bytes plus (0 or 1), by a byte multiply
// of the interleaved pairs: weight 256 (a copy) is 255 plus one.
static inline WeightWords WeightWordsOf(__m128i w, __m128i plus) {
  const __m128i four = _mm_set1_epi8(4);
  return {_mm_maddubs_epi16(_mm_unpacklo_epi8(w, plus), four), _mm_maddubs_epi16(_mm_unpackhi_epi8(w, plus), four)};
}

// d + floor((s - d) * w / 256) for the sixteen bytes of row register r, each with its pixel's
// weight w in 0..256, exact for all of them: 0 leaves d and 256 gives s, so no byte needs
// replacing afterwards. The byte multiply of the interleaved (s, d) by (64, -64) gives
// 64 (s - d) in 16 bits; times 4w its high half is floor(256 (s - d) w / 65536), the change,
// in -255..255. Its low byte added to d in byte arithmetic is the result, which is a byte.
static inline __m128i MixRow(__m128i s, __m128i d, const WeightWords& weights, int r) {
  const __m128i times64 = _mm_set1_epi16(static_cast<short>(0xC040));  // bytes (64, -64)
  const __m128i lowByte = _mm_set1_epi16(0x00FF);
  const auto change = [&](__m128i pairs, int half) {
    const __m128i w = _mm_shuffle_epi8(half < 3 ? weights.low : weights.high, Table(kStepTables.wordOf[half]));
    return _mm_and_si128(_mm_mulhi_epi16(_mm_maddubs_epi16(pairs, times64), w), lowByte);
  };
  return _mm_add_epi8(d, _mm_packus_epi16(change(_mm_unpacklo_epi8(s, d), 2 * r), change(_mm_unpackhi_epi8(s, d), 2 * r + 1)));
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
