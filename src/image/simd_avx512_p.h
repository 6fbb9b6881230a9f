#pragma once
// AVX-512 building blocks shared by the *_avx512.cpp kernels (include only from those files;
// they need AVX-512 F, BW, VL and VBMI).
//
// A step is 64 pixels. Its 24-bit pixels are 192 bytes: three registers in memory order
// ("rows"), loaded and stored whole. The same pixels as four registers of sixteen 32-bit lanes,
// one pixel a lane (blue, green, red, pad zero), are its "lanes": what a BGRA source already is,
// and where a pixel can be tested or weighted as one value. VBMI byte permutes turn rows into
// lanes and back in one instruction a register, since a lane register draws on at most two
// neighbouring row registers and a row register on two neighbouring lane registers.
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 warns inside its own AVX-512 intrinsics (their undefined-register placeholders).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

#include "image/pixel_rects_p.h"

namespace kel {
namespace avx512 {

constexpr int kStepPixels = 64;

struct Rows {
  __m512i r[3];
};

struct Lanes {
  __m512i l[4];
};

// f(0), f(1), f(2) as rows, written out: a loop over the registers is not always unrolled, and
// then they live on the stack, where a 64-byte store read back at once stalls (a kernel built
// that way ran at half speed). Branching inside a step on what its registers hold cost as
// much; the kernels branch once a step, on the whole step.
template <typename F>
static inline Rows EachRow(F f) {
  return {{f(0), f(1), f(2)}};
}

// Lane register l holds pixels 16l..16l+15, whose bytes start in row register (48l) / 64; its
// byte 4q + c (c < 3) is byte 48l + 3q + c of the step, counted from that row register.
// Row register r draws on lane registers r and r + 1: its byte b is channel g % 3 of pixel g / 3,
// g = 64r + b; pixelOfByte gives that pixel g / 3 alone, and alphaOfByte its fourth byte in the
// lanes (a BGRA source's alpha).
struct PermuteTables {
  alignas(64) std::uint8_t toLanes[4][64];
  alignas(64) std::uint8_t toRows[3][64];
  alignas(64) std::uint8_t pixelOfByte[3][64];
  alignas(64) std::uint8_t alphaOfByte[3][64];
};

constexpr PermuteTables MakePermuteTables() {
  PermuteTables t{};
  for (int l = 0; l < 4; ++l) {
    for (int q = 0; q < 16; ++q) {
      for (int c = 0; c < 4; ++c) {
        const int g = 48 * l + 3 * q + (c < 3 ? c : 0);
        t.toLanes[l][4 * q + c] = static_cast<std::uint8_t>(g - 64 * (48 * l / 64));
      }
    }
  }
  for (int r = 0; r < 3; ++r) {
    for (int b = 0; b < 64; ++b) {
      const int g = 64 * r + b, pixel = g / 3;
      t.toRows[r][b] = static_cast<std::uint8_t>((pixel / 16 - r) * 64 + 4 * (pixel % 16) + g % 3);
      t.pixelOfByte[r][b] = static_cast<std::uint8_t>(pixel);
      t.alphaOfByte[r][b] = static_cast<std::uint8_t>((pixel / 16 - r) * 64 + 4 * (pixel % 16) + 3);
    }
  }
  return t;
}

constexpr PermuteTables kPermuteTables = MakePermuteTables();

// Pixels from p to the next 64-byte boundary of the destination (0..63): i with
// (p + 3i) % 64 == 0, since 3 * 43 = 129 = 1 (mod 64). A 64-byte access that straddles two cache
// lines costs about twice one that does not; a step's three destination registers, read and
// written, then never straddle (the source's still may).
static inline int PixelsToAlign(const std::uint8_t* p, int count) {
  const int misalignment = static_cast<int>(reinterpret_cast<std::uintptr_t>(p) % 64);
  const int pixels = (64 - misalignment) % 64 * 43 % 64;
  return pixels < count ? pixels : count;
}

static inline __m512i Table(const std::uint8_t* p) { return _mm512_load_si512(p); }

static inline Rows LoadRows(const std::uint8_t* p) {
  return {{_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), _mm512_loadu_si512(p + 128)}};
}

static inline void StoreRows(std::uint8_t* p, const Rows& rows) {
  _mm512_storeu_si512(p, rows.r[0]);
  _mm512_storeu_si512(p + 64, rows.r[1]);
  _mm512_storeu_si512(p + 128, rows.r[2]);
}

// Fetches, ready to be written, the three destination lines of the step eight steps after the
// one at dst. Transparent runs, skipped without touching the destination, break the hardware's
// own stream.
// Always inlined, the three fetches written out: GCC counts a prefetch as free of effects, so a
// function left out of line that only prefetches is "const", and its calls were deleted as dead
// code (once the steps moved into RunRow the per-pixel kernels lost every fetch and a tenth to a
// sixth of their speed on a full repaint).
[[gnu::always_inline]] static inline void FetchAheadForWriting(const std::uint8_t* dst) {
  constexpr int kAhead = 8 * kStepPixels * 3;
  _mm_prefetch(reinterpret_cast<const char*>(dst + kAhead), _MM_HINT_ET0);
  _mm_prefetch(reinterpret_cast<const char*>(dst + kAhead + 64), _MM_HINT_ET0);
  _mm_prefetch(reinterpret_cast<const char*>(dst + kAhead + 128), _MM_HINT_ET0);
}

static inline Lanes LoadLanes(const std::uint8_t* p) {
  return {{_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), _mm512_loadu_si512(p + 128),
           _mm512_loadu_si512(p + 192)}};
}

static inline Lanes ToLanes(const Rows& rows) {
  const __mmask64 rgb = 0x7777777777777777ull;  // pad bytes zero
  const PermuteTables& t = kPermuteTables;
  return {{_mm512_maskz_permutexvar_epi8(rgb, Table(t.toLanes[0]), rows.r[0]),
           _mm512_maskz_permutex2var_epi8(rgb, rows.r[0], Table(t.toLanes[1]), rows.r[1]),
           _mm512_maskz_permutex2var_epi8(rgb, rows.r[1], Table(t.toLanes[2]), rows.r[2]),
           _mm512_maskz_permutexvar_epi8(rgb, Table(t.toLanes[3]), rows.r[2])}};
}

// The blue, green and red bytes of each lane; pad bytes are dropped.
static inline Rows ToRows(const Lanes& lanes) {
  const PermuteTables& t = kPermuteTables;
  return {{_mm512_permutex2var_epi8(lanes.l[0], Table(t.toRows[0]), lanes.l[1]),
           _mm512_permutex2var_epi8(lanes.l[1], Table(t.toRows[1]), lanes.l[2]),
           _mm512_permutex2var_epi8(lanes.l[2], Table(t.toRows[2]), lanes.l[3])}};
}

// Each byte of the rows set to the fourth byte of its pixel's lane: a BGRA source's alphas,
// three times over, lined up with the destination's bytes.
static inline Rows AlphaRows(const Lanes& lanes) {
  const PermuteTables& t = kPermuteTables;
  return {{_mm512_permutex2var_epi8(lanes.l[0], Table(t.alphaOfByte[0]), lanes.l[1]),
           _mm512_permutex2var_epi8(lanes.l[1], Table(t.alphaOfByte[1]), lanes.l[2]),
           _mm512_permutex2var_epi8(lanes.l[2], Table(t.alphaOfByte[2]), lanes.l[3])}};
}

// One bit a pixel of a step, bit 16l + q for pixel q of lane register l.
struct PixelMask {
  template <typename F>
  static PixelMask Each(F f) {
    return {{f(0), f(1), f(2), f(3)}};
  }

  __mmask16 k[4];
  bool All() const { return (k[0] & k[1] & k[2] & k[3]) == 0xFFFF; }
  bool None() const { return (k[0] | k[1] | k[2] | k[3]) == 0; }
};

// Byte masks of the rows: all ones on the three bytes of every pixel whose bit is set. The 64
// pixel bits become one byte a pixel, and each byte of a row takes the byte of its pixel.
static inline Rows ByteMasks(const PixelMask& pixels) {
  const __mmask64 bits = _mm512_kunpackd(_mm512_kunpackw(pixels.k[3], pixels.k[2]), _mm512_kunpackw(pixels.k[1], pixels.k[0]));
  const __m512i perPixel = _mm512_movm_epi8(bits);
  const PermuteTables& t = kPermuteTables;
  return {{_mm512_permutexvar_epi8(Table(t.pixelOfByte[0]), perPixel),
           _mm512_permutexvar_epi8(Table(t.pixelOfByte[1]), perPixel),
           _mm512_permutexvar_epi8(Table(t.pixelOfByte[2]), perPixel)}};
}

// mask ? a : b, bit by bit.
static inline __m512i Select(__m512i mask, __m512i a, __m512i b) { return _mm512_ternarylogic_epi32(mask, a, b, 0xCA); }

// The key-coloured pixels of a step (source lanes, pad zero).
class KeyTest {
 public:
  explicit KeyTest(ColorKey key) : lanes_(_mm512_set1_epi32(key.blue | (key.green << 8) | (key.red << 16))) {}

  PixelMask Pixels(const Lanes& source) const {
    return {{_mm512_cmpeq_epi32_mask(source.l[0], lanes_), _mm512_cmpeq_epi32_mask(source.l[1], lanes_),
             _mm512_cmpeq_epi32_mask(source.l[2], lanes_), _mm512_cmpeq_epi32_mask(source.l[3], lanes_)}};
  }

 private:
  __m512i lanes_;
};

// Constant-weight mixing of bytes, the method of avx2::ConstMix: for w <= 127 maddubs forms
// (x - y) * w from interleaved bytes, the arithmetic shift floors it by 256, and y plus the
// packed result is exact in wrapping byte arithmetic.
//   a <= 127: x = s, y = d, w = a.
//   a >= 129: new = s + floor((d - s) * (256 - a) / 256), the same identity with roles swapped.
//   a == 128: new = floor((s + d) / 2), the rounded-up average less the lost low bit.
class ConstMix {
 public:
  explicit ConstMix(int alpha)
      : mode_(alpha < 128 ? 0 : alpha > 128 ? 1 : 2),
        weights_(_mm512_set1_epi16(static_cast<short>(PairWeight(alpha < 128 ? alpha : 256 - alpha)))) {}

  int mode() const { return mode_; }

  template <int Mode>
  __m512i ApplyAs(__m512i s, __m512i d) const {
    if (Mode == 2) {
      // (s ^ d) & 1 in one ternary op: the low bit that the rounded-up average adds.
      const __m512i lost = _mm512_ternarylogic_epi32(s, d, _mm512_set1_epi8(1), 0x28);
      return _mm512_sub_epi8(_mm512_avg_epu8(s, d), lost);
    }
    const __m512i x = Mode == 0 ? s : d, y = Mode == 0 ? d : s;
    const __m512i low = _mm512_srai_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(x, y), weights_), 8);
    const __m512i high = _mm512_srai_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(x, y), weights_), 8);
    return _mm512_add_epi8(y, _mm512_packs_epi16(low, high));
  }

 private:
  // Byte pair (w, -w): -w as a byte is 256 - w.
  static int PairWeight(int w) { return w | (256 - w) << 8; }

  int mode_;
  __m512i weights_;
};

// d + floor((s - d) * w / 256) on 16-bit lanes holding one byte value each, given 2w (w in
// 0..256): (s - d) * 128 fits 16 bits signed, and the high half of its product with 2w is
// floor((s - d) * w / 256) exactly.
static inline __m512i MixWords(__m512i source, __m512i dest, __m512i twiceWeights) {
  return _mm512_add_epi16(dest, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(source, dest), 7), twiceWeights));
}

// The even and odd bytes of a row of byte values, each in its own 16-bit lane.
struct WordHalves {
  __m512i even, odd;
};

static inline WordHalves SplitBytes(__m512i bytes) {
  return {_mm512_and_si512(bytes, _mm512_set1_epi16(0x00FF)), _mm512_srli_epi16(bytes, 8)};
}

// Per-byte weights in row layout: d + floor((s - d) * w / 256) for each byte, given 2w for the
// even bytes and for the odd bytes in their 16-bit lanes. The two halves go through MixWords
// apart; this keeps all 64 bytes of a register useful (pixel lanes carry a pad byte in four)
// and needs no unpacking, only shifts and masks.
static inline __m512i MixRowBytes(__m512i source, __m512i dest, __m512i twiceEvenWeights, __m512i twiceOddWeights) {
  const WordHalves s = SplitBytes(source), d = SplitBytes(dest);
  const __m512i even = MixWords(s.even, d.even, twiceEvenWeights), odd = MixWords(s.odd, d.odd, twiceOddWeights);
  return _mm512_mask_blend_epi8(0xAAAAAAAAAAAAAAAAull, even, _mm512_slli_epi16(odd, 8));
}

// The first n bits of 64 set, n clamped to 0..64.
static inline std::uint64_t FirstBits(int n) {
  return _bzhi_u64(~0ull, static_cast<unsigned>(n < 0 ? 0 : n > 64 ? 64 : n));
}

// One row through a step kernel: `step(dst, src)` does one whole step of 64 pixels (source
// pixels SourceBytes wide), `ends(dst, src, count, args...)` any count of pixels: the AVX2 row
// kernel of the family, called directly.
// Whole steps start at the destination's 64-byte boundary; the pixels before it and after the
// last step go to `ends`, and so does a row that holds no aligned step, whole, in one call.
// (Masked 64-pixel part steps, which would do a row's ends in one pass each, ran 1.3 to 8 times
// slower than this on small sprites: a part step costs the permutes of a whole one.)
// RunRow, RunRect and each step's operator() are [[gnu::always_inline]]: GCC called them out
// of line, the step's constants then lived in memory, and a wide blit lost a tenth to a sixth.
template <int SourceBytes, typename Step, typename Ends, typename... Args>
[[gnu::always_inline]] static inline void RunRow(const Step& step, Ends ends, std::uint8_t* dst, const std::uint8_t* src, int count,
                          Args... args) {
  const int head = PixelsToAlign(dst, count);
  if (count - head < kStepPixels) {
    ends(dst, src, count, args...);
    return;
  }
  ends(dst, src, head, args...);
  dst += 3 * head, src += SourceBytes * head, count -= head;
  for (; count >= kStepPixels; count -= kStepPixels, dst += 3 * kStepPixels, src += SourceBytes * kStepPixels) {
    step(dst, src);
  }
  ends(dst, src, count, args...);
}

// Below this width a row may hold no aligned step (a head of up to 63 pixels, then 64): such a
// blit goes whole to the AVX2 row kernel, chosen once for the blit, with no head to work out
// on each row.
constexpr int kWideFrom = 2 * kStepPixels - 1;

// Every row of a rectangle through RunRow, the step's constants made once for the blit. The
// kernels send a blit narrower than kWideFrom whole to the AVX2 rows (EachRowThrough) before
// they build a step, so that such a blit never touches a 64-byte register; RunRect is for the
// rest, though any width comes out right.
template <int SourceBytes, typename Step, typename Ends, typename... Args>
[[gnu::always_inline]] static inline void RunRect(const Step& step, Ends ends, const RectPixels& rect, Args... args) {
  std::uint8_t* dst = rect.dst;
  const std::uint8_t* src = rect.src;
  for (int j = 0; j < rect.height; ++j, dst += rect.dstStride, src += rect.srcStride) {
    RunRow<SourceBytes>(step, ends, dst, src, rect.width, args...);
  }
}

}  // namespace avx512
}  // namespace kel
