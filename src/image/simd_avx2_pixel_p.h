#pragma once
// AVX2 per-pixel mixing of a BGRA source into a BGR destination, 32 pixels a step, in the
// destination's own byte order (include only from the *_avx2.cpp per-pixel kernels).
//
// A step's 96 destination bytes are three registers, loaded and stored whole. Unpacking each
// with zero gives its bytes as 16-bit words: the low unpack holds bytes 0-7 and 16-23 of the
// register, the high one bytes 8-15 and 24-31, so 8-byte groups g = 0..11 sit in six word
// registers with no pad word, and packing the two back gives the register again. Each group's
// eight bytes belong to at most four pixels, so one 16-byte load of the source from the group's
// first pixel holds all of them: a byte shuffle of that lane gives each word its source byte
// and another its pixel's alpha. Only the source is rearranged (two shuffles a word register);
// the destination needs none. Per 32 mixed pixels that is about 66 vector operations (alpha;
// 57 faded), against about 100 when the pixels were widened to 32-bit lanes and packed back.
//
// The weights are 16-bit words w in 0..256 and the mix is exact modulo 2^16:
//     256 * new = 256 d + (s - d) * w = d * (256 - w) + s * w, in 0..65280,
// so the 16-bit product (s - d) * w is that numerator less 256 d (MixRegister).
//
// A half step (16 pixels, 48 bytes) is the first destination register's two word registers
// and a third from its last 16 bytes. A row's last part is a half or whole step ending at the
// row's end that overlaps the step before it; the two are read before either is written
// (OverlappingSteps), so their common pixels come out the same from both and nothing reads
// bytes still in flight from a store.
#include <immintrin.h>

#include <cstdint>

namespace kel {
namespace avx2 {
namespace alpha {

constexpr int kStepPixels = 32;

// The word registers: 0-5 those of a whole step (register r = 2k + h: destination register k,
// h 0 for the low unpack, 1 for the high), 6 the third of a half step (16 pixels, 48 bytes),
// whose last 16 bytes are zero-extended in order. For each, its low and high lane's 8-byte
// group and the first source pixel of that group's 16-byte lane: the group's first pixel,
// except where an earlier one lets both lanes come from one 32-byte load (register 0) or
// keeps the lane inside the step (group 11, and group 5 of a half step).
struct WordRegister {
  int group[2];
  int start[2];
};
constexpr WordRegister kWordRegisters[7] = {{{0, 2}, {0, 4}},   {{1, 3}, {2, 8}},   {{4, 6}, {10, 16}},
                                            {{5, 7}, {13, 18}}, {{8, 10}, {21, 26}}, {{9, 11}, {24, 28}},
                                            {{4, 5}, {10, 12}}};

// Byte shuffles of a word register's two source lanes: colour puts each word's source byte
// in its low byte, alpha its pixel's alpha, alphaTwice its alpha in both bytes (257 * alpha).
struct MixTables {
  alignas(32) std::uint8_t colour[7][32];
  alignas(32) std::uint8_t alpha[7][32];
  alignas(32) std::uint8_t alphaTwice[7][32];
};

constexpr MixTables MakeMixTables() {
  MixTables t{};
  for (int r = 0; r < 7; ++r) {
    for (int lane = 0; lane < 2; ++lane) {
      const int g = kWordRegisters[r].group[lane];
      for (int i = 0; i < 8; ++i) {
        const int byte = 8 * g + i, pixel = byte / 3, offset = 4 * (pixel - kWordRegisters[r].start[lane]);
        t.colour[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + byte % 3);
        t.colour[r][16 * lane + 2 * i + 1] = 0x80;
        t.alpha[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + 3);
        t.alpha[r][16 * lane + 2 * i + 1] = 0x80;
        t.alphaTwice[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + 3);
        t.alphaTwice[r][16 * lane + 2 * i + 1] = static_cast<std::uint8_t>(offset + 3);
      }
    }
  }
  return t;
}

// Every lane holds its group's pixels and stays inside its step (32 pixels, 16 for register 6).
constexpr bool LanesHoldTheirPixels() {
  for (int r = 0; r < 7; ++r) {
    for (int lane = 0; lane < 2; ++lane) {
      const int g = kWordRegisters[r].group[lane], start = kWordRegisters[r].start[lane];
      if (start < 0 || start > 8 * g / 3 || start + 3 < (8 * g + 7) / 3 || start + 4 > (r == 6 ? 16 : 32)) return false;
    }
  }
  return true;
}
static_assert(LanesHoldTheirPixels(), "a source lane misses a pixel of its group or leaves its step");

constexpr MixTables kMixTables = MakeMixTables();

static inline __m256i Table(const void* p) { return _mm256_load_si256(static_cast<const __m256i*>(p)); }

template <int R>
static inline __m256i SourceLanes(const std::uint8_t* src) {
  constexpr int low = kWordRegisters[R].start[0], high = kWordRegisters[R].start[1];
  if (high == low + 4) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * low));
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * low));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * high));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}

// Word register r's change: floor((s - d) * w / 256) modulo 256 for each of its words, d its
// destination words (zero-extended bytes); Weigh turns alpha words (257 * alpha where
// Weigh::kAlphaTwice) into weights.
template <int R, typename Weigh>
[[gnu::always_inline]] static inline __m256i ChangeWords(__m256i d, const std::uint8_t* src, const Weigh& weigh) {
  const __m256i lanes = SourceLanes<R>(src);
  const __m256i s = _mm256_shuffle_epi8(lanes, Table(kMixTables.colour[R]));
  const __m256i alpha =
      _mm256_shuffle_epi8(lanes, Table(Weigh::kAlphaTwice ? kMixTables.alphaTwice[R] : kMixTables.alpha[R]));
  return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), weigh(alpha)), 8);
}

// Destination register k mixed. The numerator t = 256 d + (s - d) * w has low byte that of
// p = (s - d) * w, so its high byte, the new byte, is d plus the high byte of p, modulo 256:
// the changes are packed back to bytes and added with wrapping.
template <int K, typename Weigh>
[[gnu::always_inline]] static inline __m256i MixRegister(const std::uint8_t* dst, const std::uint8_t* src,
                                                         const Weigh& weigh) {
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + 32 * K));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = ChangeWords<2 * K>(_mm256_unpacklo_epi8(d, zero), src, weigh);
  const __m256i high = ChangeWords<2 * K + 1>(_mm256_unpackhi_epi8(d, zero), src, weigh);
  return _mm256_add_epi8(d, _mm256_packus_epi16(low, high));
}

static inline __m256i LoadAt(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

static inline void StoreAt(std::uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// A BGRA register's eight pixels packed to 24 bytes in bytes 0-23.
static inline __m256i PackRgb(__m256i lanes) {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(lanes, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
}

// What a step does, decided on its source alone: the kernel's Classify(any, all, highest) from
// the OR, the AND and the bytewise maximum of the step's source registers (the compiler drops
// what a kernel does not use).
enum class StepKind { kSkip, kCopy, kMix };

// A step of 32 pixels (Registers 4) or 16 (Registers 2): its source registers, its kind, and,
// once mixed, its new destination bytes. Mix reads the destination and Finish writes it, so
// that two overlapping steps can both read the destination as it was before either writes:
// their common pixels then come out the same from both. (Named registers, no arrays: arrays of
// registers in a struct were kept on the stack, written in halves and read back whole, and
// the kernel ran at a third of its speed.)
template <int Registers>
struct Step {
  std::uint8_t* dst;
  const std::uint8_t* src;
  __m256i s0, s1, s2, s3;  // s2, s3: whole steps only
  __m256i m0, m1, m2;      // whole step: three registers; half step: 32 bytes, then 16 in m1
  StepKind kind;

  template <typename Kernel>
  [[gnu::always_inline]] Step(std::uint8_t* d, const std::uint8_t* p, const Kernel& kernel)
      : dst(d), src(p), s0(LoadAt(p)), s1(LoadAt(p + 32)), s2(s0), s3(s1), m0(s0), m1(s0), m2(s0) {
    if constexpr (Registers == 4) {
      s2 = LoadAt(p + 64);
      s3 = LoadAt(p + 96);
      kind = kernel.Classify(_mm256_or_si256(_mm256_or_si256(s0, s1), _mm256_or_si256(s2, s3)),
                             _mm256_and_si256(_mm256_and_si256(s0, s1), _mm256_and_si256(s2, s3)),
                             _mm256_max_epu8(_mm256_max_epu8(s0, s1), _mm256_max_epu8(s2, s3)));
    } else {
      kind = kernel.Classify(_mm256_or_si256(s0, s1), _mm256_and_si256(s0, s1), _mm256_max_epu8(s0, s1));
    }
  }

  template <typename Kernel>
  [[gnu::always_inline]] void Mix(const Kernel& kernel) {
    if (kind != StepKind::kMix) return;
    const typename Kernel::Weigh& weigh = kernel.weigh;
    m0 = MixRegister<0>(dst, src, weigh);
    if constexpr (Registers == 4) {
      m1 = MixRegister<1>(dst, src, weigh);
      m2 = MixRegister<2>(dst, src, weigh);
    } else {
      // Bytes 32-47: zero-extended in order, groups 4 and 5 in the lanes; the packed change
      // repeats each lane's eight bytes, and a 64-bit permute puts them side by side.
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 32));
      const __m256i change = ChangeWords<6>(_mm256_cvtepu8_epi16(d), src, weigh);
      const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(change, change), 0x08);
      m1 = _mm256_castsi128_si256(_mm_add_epi8(d, _mm256_castsi256_si128(packed)));
    }
  }

  // Copies store whole registers, each one's eight stale bytes overwritten by the next; the
  // last stores 24 bytes, so nothing past the step is written. (Nothing reads those bytes back
  // while the stores are in flight, so the overlap costs no forwarding stall.)
  [[gnu::always_inline]] void Finish() const {
    if (kind == StepKind::kMix) {
      StoreAt(dst, m0);
      if constexpr (Registers == 4) {
        StoreAt(dst + 32, m1);
        StoreAt(dst + 64, m2);
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 32), _mm256_castsi256_si128(m1));
      }
    } else if (kind == StepKind::kCopy) {
      StoreAt(dst, PackRgb(s0));
      if constexpr (Registers == 4) {
        StoreAt(dst + 24, PackRgb(s1));
        StoreAt(dst + 48, PackRgb(s2));
      }
      const __m256i last = PackRgb(Registers == 4 ? s3 : s1);
      std::uint8_t* end = dst + 24 * (Registers - 1);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(end), _mm256_castsi256_si128(last));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(end + 16), _mm256_extracti128_si256(last, 1));
    }
  }
};

// Two steps, b starting at or before a's end: both read the destination before either
// writes it.
template <int RegistersA, int RegistersB, typename Kernel>
[[gnu::always_inline]] static inline void OverlappingSteps(std::uint8_t* dstA, const std::uint8_t* srcA,
                                                           std::uint8_t* dstB, const std::uint8_t* srcB,
                                                           const Kernel& kernel) {
  Step<RegistersA> a(dstA, srcA, kernel);
  Step<RegistersB> b(dstB, srcB, kernel);
  a.Mix(kernel);
  b.Mix(kernel);
  a.Finish();
  b.Finish();
}

template <int Registers, typename Kernel>
[[gnu::always_inline]] static inline void OneStep(std::uint8_t* dst, const std::uint8_t* src, const Kernel& kernel) {
  Step<Registers> step(dst, src, kernel);
  step.Mix(kernel);
  step.Finish();
}

// One row: whole steps; a last part of 1-31 pixels as a half or whole step ending at the row's
// end, taken together with the whole step before it. Rows of 16-31 pixels go the same way in
// half steps, shorter ones to kernel.ShortRow.
template <typename Kernel>
[[gnu::always_inline]] static inline void MixRow(std::uint8_t* dst, const std::uint8_t* src, int count,
                                                 const Kernel& kernel) {
  constexpr int kHalf = kStepPixels / 2;
  if (count < kHalf) return kernel.ShortRow(dst, src, count);
  if (count < kStepPixels) {
    if (count == kHalf) return OneStep<2>(dst, src, kernel);
    return OverlappingSteps<2, 2>(dst, src, dst + 3 * (count - kHalf), src + 4 * (count - kHalf), kernel);
  }
  int i = 0;
  for (; i + 2 * kStepPixels <= count; i += kStepPixels, dst += 3 * kStepPixels, src += 4 * kStepPixels) {
    // Transparent runs, skipped without touching the destination, break the hardware's stream.
    _mm_prefetch(reinterpret_cast<const char*>(dst + 768), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(dst + 768 + 64), _MM_HINT_T0);
    OneStep<4>(dst, src, kernel);
  }
  const int rest = count - i - kStepPixels;  // 0..31 pixels after the last whole step
  if (rest == 0) return OneStep<4>(dst, src, kernel);
  if (rest <= kHalf) {
    const int back = kHalf - rest;
    return OverlappingSteps<4, 2>(dst, src, dst + 3 * (kStepPixels - back), src + 4 * (kStepPixels - back), kernel);
  }
  OverlappingSteps<4, 4>(dst, src, dst + 3 * rest, src + 4 * rest, kernel);
}

}  // namespace alpha
}  // namespace avx2
}  // namespace kel
