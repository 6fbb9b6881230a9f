#pragma once
// AVX2 per-pixel mixing of a BGRA source into a BGR destination, 32 pixels a step, in the
// destination's own byte order (include only from the *_avx2.cpp per-pixel kernels).
//
// A step's 96 destination bytes are three registers, loaded and stored whole. Unpacking each
// with zero gives its bytes as 16-bit words: the low unpack holds bytes 0-7 and 16-23 of the
// register, the high one bytes 8-15 and 24-31, so 8-byte groups g = 0..11 sit in six word
// registers with no pad word, and packing the two back gives the register again. Each group's
// eight bytes belong to at most four pixels, so one 16-byte load of the source from the group's
// first pixel p_g holds all of them: a byte shuffle of that lane gives each word its source byte
// and, with another, its pixel's alpha. Only the source is rearranged (two shuffles a word
// register); the destination needs no shuffle at all.
//
// The weights are 16-bit words w in 0..256 and the mix is exact modulo 2^16:
//     256 * new = 256 d + (s - d) * w = d * (256 - w) + s * w, in 0..65280,
// so the 16-bit product (s - d) * w is that numerator less 256 d (MixRegister).
#include <immintrin.h>

#include <cstdint>

namespace kel {
namespace avx2px {

constexpr int kStepPixels = 32;

// First source pixel of each group's 16-byte lane: the group's first pixel, except group 2
// (pixels 5-7), one early so that word register 0's lanes are pixels 0-3 and 4-7 (one load),
// and group 11 (pixels 29-31), one early so that no lane reads past the step's last pixel.
constexpr int kLaneStart[12] = {0, 2, 4, 8, 10, 13, 16, 18, 21, 24, 26, 28};

// Word register r = 2k + h (k: destination register, h: 0 low unpack, 1 high) holds group
// 4k + h in its low lane and 4k + h + 2 in its high lane.
constexpr int GroupOf(int r, int lane) { return 4 * (r / 2) + r % 2 + 2 * lane; }

// Byte shuffles of a word register's two source lanes: colour puts each word's source byte
// in its low byte, alpha its pixel's alpha, alphaTwice its alpha in both bytes (257 * alpha);
// pixel is the word's pixel within the step.
struct MixTables {
  alignas(32) std::uint8_t colour[6][32];
  alignas(32) std::uint8_t alpha[6][32];
  alignas(32) std::uint8_t alphaTwice[6][32];
  alignas(32) std::int16_t pixel[6][16];
};

constexpr MixTables MakeMixTables() {
  MixTables t{};
  for (int r = 0; r < 6; ++r) {
    for (int lane = 0; lane < 2; ++lane) {
      const int g = GroupOf(r, lane);
      for (int i = 0; i < 8; ++i) {
        const int byte = 8 * g + i, pixel = byte / 3, offset = 4 * (pixel - kLaneStart[g]);
        t.colour[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + byte % 3);
        t.colour[r][16 * lane + 2 * i + 1] = 0x80;
        t.alpha[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + 3);
        t.alpha[r][16 * lane + 2 * i + 1] = 0x80;
        t.alphaTwice[r][16 * lane + 2 * i] = static_cast<std::uint8_t>(offset + 3);
        t.alphaTwice[r][16 * lane + 2 * i + 1] = static_cast<std::uint8_t>(offset + 3);
        t.pixel[r][8 * lane + i] = static_cast<std::int16_t>(pixel);
      }
    }
  }
  return t;
}

constexpr MixTables kMixTables = MakeMixTables();

static inline __m256i Table(const void* p) { return _mm256_load_si256(static_cast<const __m256i*>(p)); }

// The source lanes of word register r: one 32-byte load where they are four pixels apart.
template <int R>
static inline __m256i SourceLanes(const std::uint8_t* src) {
  constexpr int low = kLaneStart[GroupOf(R, 0)], high = kLaneStart[GroupOf(R, 1)];
  if (high == low + 4) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * low));
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * low));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * high));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}

// Pixels of a step already drawn (the first `done`): their weights are made 0, which rewrites
// their bytes unchanged. Whole steps leave every weight as it is.
class Drawn {
 public:
  static Drawn None() { return Drawn(0); }
  static Drawn First(int done) { return Drawn(done); }

  template <int R>
  __m256i Mask(__m256i weights) const {
    if (done_ == 0) return weights;
    return _mm256_and_si256(weights, _mm256_cmpgt_epi16(Table(kMixTables.pixel[R]), _mm256_set1_epi16(static_cast<short>(done_ - 1))));
  }

 private:
  explicit Drawn(int done) : done_(done) {}
  int done_;
};

// Word register r's change: floor((s - d) * w / 256) modulo 256 for each of its words, d its
// destination words (zero-extended bytes); weigh turns alpha words (257 * alpha where
// Weigh::kAlphaTwice) into weights.
template <int R, typename Weigh>
[[gnu::always_inline]] static inline __m256i ChangeWords(__m256i d, const std::uint8_t* src, const Weigh& weigh,
                                                         const Drawn& drawn) {
  const __m256i lanes = SourceLanes<R>(src);
  const __m256i s = _mm256_shuffle_epi8(lanes, Table(kMixTables.colour[R]));
  const __m256i alpha =
      _mm256_shuffle_epi8(lanes, Table(Weigh::kAlphaTwice ? kMixTables.alphaTwice[R] : kMixTables.alpha[R]));
  const __m256i w = drawn.Mask<R>(weigh(alpha));
  return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), w), 8);
}

// Destination register k mixed. The numerator t = 256 d + (s - d) * w has low byte that of
// p = (s - d) * w, so its high byte, the new byte, is d plus the high byte of p, modulo 256:
// the changes are packed back to bytes and added with wrapping.
template <int K, typename Weigh>
[[gnu::always_inline]] static inline __m256i MixRegister(__m256i d, const std::uint8_t* src, const Weigh& weigh,
                                                         const Drawn& drawn) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = ChangeWords<2 * K>(_mm256_unpacklo_epi8(d, zero), src, weigh, drawn);
  const __m256i high = ChangeWords<2 * K + 1>(_mm256_unpackhi_epi8(d, zero), src, weigh, drawn);
  return _mm256_add_epi8(d, _mm256_packus_epi16(low, high));
}

// One step: 32 source pixels mixed into the 96 bytes at dst.
template <typename Weigh>
[[gnu::always_inline]] static inline void MixStep(std::uint8_t* dst, const std::uint8_t* src, const Weigh& weigh,
                                                  const Drawn& drawn = Drawn::None()) {
  const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + 32));
  const __m256i d2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + 64));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), MixRegister<0>(d0, src, weigh, drawn));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32), MixRegister<1>(d1, src, weigh, drawn));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 64), MixRegister<2>(d2, src, weigh, drawn));
}

// A BGRA register's eight pixels packed to 24 bytes in bytes 0-23.
static inline __m256i PackRgb(__m256i lanes) {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(lanes, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
}

// 32 opaque pixels copied: whole-register stores, each one's eight stale bytes overwritten by
// the next; the last stores 24 bytes, so nothing past the step is written. (Nothing reads these
// bytes back before the stores complete, so the overlap costs no forwarding stall.)
static inline void CopyStep(std::uint8_t* dst, __m256i s0, __m256i s1, __m256i s2, __m256i s3) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), PackRgb(s0));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 24), PackRgb(s1));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 48), PackRgb(s2));
  const __m256i last = PackRgb(s3);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 72), _mm256_castsi256_si128(last));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 88), _mm256_extracti128_si256(last, 1));
}

}  // namespace avx2px
}  // namespace kel
