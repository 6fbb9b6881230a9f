#pragma once
// SSE2 building blocks shared by the *_sse2.cpp and *_ssse3.cpp kernels (include only from
// those files; SSE2 is part of every x86-64 processor).
//
// A step is sixteen 24-bit pixels: 48 bytes, three registers in memory order ("rows"), loaded
// and stored whole. A pixel then straddles registers, so per-pixel questions (is it key colour?)
// are answered on bits: byte compares give one bit a byte, 48 bits a step, and a pixel's three
// bits combine in a 64-bit integer. The answer goes back to the rows as byte masks.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "image/pixel_kernels_p.h"

namespace kel {
namespace sse2 {

constexpr int kStepPixels = 16;
constexpr std::uint64_t kAllBytes48 = 0xFFFFFFFFFFFFull;

struct Rows {
  __m128i r[3];
};

static inline __m128i LoadAt(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

static inline void StoreAt(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

static inline Rows LoadRows(const std::uint8_t* p) { return {{LoadAt(p), LoadAt(p + 16), LoadAt(p + 32)}}; }

static inline void StoreRows(std::uint8_t* p, const Rows& rows) {
  StoreAt(p, rows.r[0]);
  StoreAt(p + 16, rows.r[1]);
  StoreAt(p + 32, rows.r[2]);
}

// The step's rows stored as f(0), f(1), f(2), written out: a loop over the registers is not
// always unrolled, and then the rows live on the stack (a kernel built that way ran at half
// speed).
template <typename F>
static inline void StoreEachRow(std::uint8_t* p, F f) {
  const __m128i r0 = f(0), r1 = f(1), r2 = f(2);
  StoreAt(p, r0);
  StoreAt(p + 16, r1);
  StoreAt(p + 32, r2);
}

// mask ? b : a, per byte (mask bytes all ones or zero).
static inline __m128i Select(__m128i a, __m128i b, __m128i mask) {
  return _mm_or_si128(_mm_andnot_si128(mask, a), _mm_and_si128(mask, b));
}

// Fetches the destination line some steps ahead: key and transparent runs, skipped without
// touching the destination, break the hardware's own stream. Always inlined: left out of line,
// GCC judges it free of effects and deletes its calls (KeyedSteps lost them; docs/pitfalls.md).
[[gnu::always_inline]] static inline void FetchAhead(const std::uint8_t* dst) { _mm_prefetch(reinterpret_cast<const char*>(dst + 768), _MM_HINT_T0); }

// The key-coloured pixels of a step. Row register k compares against the key bytes in the phase
// of its bytes (byte g of the step is channel g % 3). Bit g of the 48-bit "equal" mask says that
// byte g matches; a pixel is key colour when its three bits are set, and its bytes then get
// their bit in the "key bytes" mask.
class KeyTest {
 public:
  explicit KeyTest(ColorKey key) {
    const std::uint64_t k = key.blue | key.green << 8 | key.red << 16;
    const std::uint64_t phase0 = Repeated(k), phase1 = Repeated(k >> 8 | (k & 0xFF) << 16),
                        phase2 = Repeated(k >> 16 | (k & 0xFFFF) << 8);
    // Bytes 0, 8, 16, ..., 40 of the step start in phases 0, 2, 1, 0, 2, 1.
    pattern0_ = Pair(phase0, phase2);
    pattern1_ = Pair(phase1, phase0);
    pattern2_ = Pair(phase2, phase1);
  }

  std::uint64_t Equal(const Rows& s) const {
    return Bits(s.r[0], pattern0_) | Bits(s.r[1], pattern1_) << 16 | Bits(s.r[2], pattern2_) << 32;
  }

  // From the equal mask: all three bytes of each key-coloured pixel.
  static std::uint64_t KeyBytes(std::uint64_t equal) {
    const std::uint64_t starts = 0x249249249249ull;  // bits 0, 3, ..., 45: each pixel's first byte
    const std::uint64_t pixels = equal & equal >> 1 & equal >> 2 & starts;
    return pixels | pixels << 1 | pixels << 2;
  }

 private:
  // Eight bytes of the three-byte value k repeated from its first byte (k < 2^24, so the three
  // copies do not carry into each other).
  static std::uint64_t Repeated(std::uint64_t k) { return k * 0x0001000001000001ull; }

  static __m128i Pair(std::uint64_t low, std::uint64_t high) {
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  }

  static std::uint64_t Bits(__m128i s, __m128i pattern) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s, pattern)));
  }

  __m128i pattern0_, pattern1_, pattern2_;
};

// Sixteen mask bits (bit b for byte b) as sixteen bytes, all ones where the bit is set: each bit's
// byte of the mask is repeated over eight bytes (unpacking it with itself), then each byte keeps
// its own bit and compares.
static inline __m128i BytesOfBits(std::uint32_t bits16) {
  const __m128i v = _mm_cvtsi32_si128(static_cast<int>(bits16));
  const __m128i doubled = _mm_unpacklo_epi8(v, v);                           // b0 b0 b1 b1 ...
  const __m128i spread = _mm_shuffle_epi32(_mm_unpacklo_epi16(doubled, doubled), 0x50);  // b0 x8, b1 x8
  const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

static inline Rows ByteMasks(std::uint64_t bits48) {
  return {{BytesOfBits(static_cast<std::uint32_t>(bits48 & 0xFFFF)), BytesOfBits(static_cast<std::uint32_t>(bits48 >> 16 & 0xFFFF)),
           BytesOfBits(static_cast<std::uint32_t>(bits48 >> 32))}};
}

// The whole sixteen-pixel steps of a keyed row (colour key, keyed constant alpha; SSE2 and
// SSSE3); returns the pixels done. A step whose pixels are all key colour costs no destination
// access; any other gets byte masks of its key bytes from byteMasks (sse2:: or ssse3::ByteMasks)
// and stores row(s, d, keyed) for each row register. Built in each caller's file, under its
// instruction set; always inlined, with its arguments, so that each loop is one body with its
// constants in registers.
template <typename ByteMasksFn, typename RowFn>
[[gnu::always_inline]] static inline int KeyedSteps(std::uint8_t* dst, const std::uint8_t* src, int count, const KeyTest& test,
                                                    ByteMasksFn byteMasks, RowFn row) {
  int i = 0;
  for (; i + kStepPixels <= count; i += kStepPixels, dst += 48, src += 48) {
    const Rows s = LoadRows(src);
    const std::uint64_t equal = test.Equal(s);
    FetchAhead(dst);
    if (equal == kAllBytes48) continue;
    const Rows keyed = byteMasks(KeyTest::KeyBytes(equal));
    StoreEachRow(dst, [&](int r) { return row(s.r[r], LoadAt(dst + 16 * r), keyed.r[r]); });
  }
  return i;
}

// d + floor((s - d) * w / 256) on 16-bit lanes, given 2w (w in 0..256): (s - d) * 128 fits 16
// bits signed, and the high half of its product with 2w is floor((s - d) * w / 256) exactly.
static inline __m128i MixTwice(__m128i s, __m128i d, __m128i twiceWeight) {
  return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s, d), 7), twiceWeight));
}

// Sixteen bytes mixed with one weight for all, given 2w in every 16-bit lane.
static inline __m128i MixBytesTwice(__m128i s, __m128i d, __m128i twiceWeight) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = MixTwice(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), twiceWeight);
  const __m128i high = MixTwice(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), twiceWeight);
  return _mm_packus_epi16(low, high);
}

// Per-pixel words (weights) of eight pixels p0-p7 lined up with the 24 bytes those pixels fill in
// rows, eight bytes (a row half, widened) at a time: the first, middle and last half hold the
// words of pixels 0 0 0 1 1 1 2 2, 2 3 3 3 4 4 4 5 and 5 5 6 6 6 7 7 7. Word shuffles stay within
// 64-bit halves, so the first and last take their four pixels' half to both sides first.
static inline __m128i FirstHalfWords(__m128i w) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi64(w, w), _MM_SHUFFLE(1, 0, 0, 0)), _MM_SHUFFLE(2, 2, 1, 1));
}

static inline __m128i MiddleHalfWords(__m128i w) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 3, 3, 2)), _MM_SHUFFLE(1, 0, 0, 0));
}

static inline __m128i LastHalfWords(__m128i w) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi64(w, w), _MM_SHUFFLE(2, 2, 1, 1)), _MM_SHUFFLE(3, 3, 3, 2));
}

// One row register mixed on 16-bit lanes, given 2w (w in 0..256) for its bytes 0-7 and 8-15.
static inline __m128i MixRowWords(__m128i s, __m128i d, __m128i twiceLow, __m128i twiceHigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = MixTwice(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), twiceLow);
  const __m128i high = MixTwice(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), twiceHigh);
  return _mm_packus_epi16(low, high);
}

// Pixel lanes without byte shuffles: four 24-bit pixels (12 bytes) and four 32-bit lanes (blue,
// green, red, pad) trade places by 64-bit shifts and masks, two pixels per 64-bit half.
static inline __m128i LowPixel() { return _mm_set1_epi64x(0x0000000000FFFFFFll); }

// Bytes 0-11 (four packed pixels) to four lanes, pad zero; bytes 12-15 are ignored.
static inline __m128i SpreadRgb(__m128i packed) {
  const __m128i halves = _mm_unpacklo_epi64(packed, _mm_srli_si128(packed, 6));  // pixels 0, 1 | 2, 3
  return _mm_or_si128(_mm_and_si128(halves, LowPixel()),
                      _mm_and_si128(_mm_slli_epi64(halves, 8), _mm_set1_epi64x(0x00FFFFFF00000000ll)));
}

// Four lanes to bytes 0-11, bytes 12-15 zero.
static inline __m128i PackRgb(__m128i lanes) {
  const __m128i halves = _mm_or_si128(_mm_and_si128(lanes, LowPixel()),
                                      _mm_and_si128(_mm_srli_epi64(lanes, 8), _mm_set1_epi64x(0x0000FFFFFF000000ll)));
  return _mm_or_si128(_mm_move_epi64(halves), _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
}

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

// Four registers of four packed pixels each (bytes 12-15 zero) as the three rows of a step.
static inline Rows JoinRows(__m128i p0, __m128i p1, __m128i p2, __m128i p3) {
  return {{_mm_or_si128(p0, _mm_slli_si128(p1, 12)), _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)),
           _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4))}};
}

// The rows of a step from its sixteen BGRA pixels as four registers of 32-bit lanes.
static inline Rows RowsOfLanes(const __m128i* lanes) {
  return JoinRows(PackRgb(lanes[0]), PackRgb(lanes[1]), PackRgb(lanes[2]), PackRgb(lanes[3]));
}

// A step's source rows mixed into the destination rows at dst, given 2w for pixels 0-7
// (first) and 8-15 (second) as 16-bit words.
static inline void MixStepWords(std::uint8_t* dst, const Rows& source, __m128i first, __m128i second) {
  const __m128i r0 = MixRowWords(source.r[0], LoadAt(dst), FirstHalfWords(first), MiddleHalfWords(first));
  const __m128i r1 = MixRowWords(source.r[1], LoadAt(dst + 16), LastHalfWords(first), FirstHalfWords(second));
  const __m128i r2 = MixRowWords(source.r[2], LoadAt(dst + 32), MiddleHalfWords(second), LastHalfWords(second));
  StoreRows(dst, {{r0, r1, r2}});
}

// Four BGRA pixels mixed into four destination lanes, given 2w for each pixel in its 32-bit lane
// (w in 0..256); the result in lanes, pad bytes meaningless.
static inline __m128i MixLanes(__m128i source, __m128i dest, __m128i twiceWeights) {
  const __m128i words = _mm_or_si128(twiceWeights, _mm_slli_epi32(twiceWeights, 16));  // 2w in both words of each lane
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = MixTwice(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi32(words, words));
  const __m128i high = MixTwice(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi32(words, words));
  return _mm_packus_epi16(low, high);
}

}  // namespace sse2
}  // namespace kel
