// Per-pixel alpha, SSE2: sixteen BGRA pixels a step into sixteen BGR pixels, then four, then
// the scalar loop. Steps whose alphas are all 0 are skipped and steps whose alphas are all 255
// copied. Other steps mix in pixel lanes (blue, green, red, pad), four pixels a register: without
// byte shuffles, 24-bit pixels move between rows and lanes by 64-bit shifts and masks, two pixels
// per 64-bit half. Weight w = alpha, 256 for alpha 255.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_sse2_p.h"

namespace kel {
namespace {

inline __m128i LowPixel() { return _mm_set1_epi64x(0x0000000000FFFFFFll); }

// Bytes 0-11 (four packed pixels) to four lanes, pad zero; bytes 12-15 are ignored.
inline __m128i SpreadRgb(__m128i packed) {
  const __m128i halves = _mm_unpacklo_epi64(packed, _mm_srli_si128(packed, 6));  // pixels 0, 1 | 2, 3
  return _mm_or_si128(_mm_and_si128(halves, LowPixel()),
                      _mm_and_si128(_mm_slli_epi64(halves, 8), _mm_set1_epi64x(0x00FFFFFF00000000ll)));
}

// Four lanes to bytes 0-11, bytes 12-15 zero.
inline __m128i PackRgb(__m128i lanes) {
  const __m128i halves = _mm_or_si128(_mm_and_si128(lanes, LowPixel()),
                                      _mm_and_si128(_mm_srli_epi64(lanes, 8), _mm_set1_epi64x(0x0000FFFFFF000000ll)));
  return _mm_or_si128(_mm_move_epi64(halves), _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
}

// 12 bytes at p into bytes 0-11 of a register, in memory order.
inline __m128i Load12(const std::uint8_t* p) {
  std::int32_t tail;
  std::memcpy(&tail, p + 8, sizeof tail);
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(tail));
}

inline void Store12(std::uint8_t* p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
  std::memcpy(p + 8, &tail, sizeof tail);
}

// Four BGRA pixels mixed into four destination lanes; the result in lanes, pad bytes meaningless.
inline __m128i MixLanes(__m128i source, __m128i dest) {
  const __m128i alpha = _mm_srli_epi32(source, 24);
  const __m128i weight = _mm_sub_epi32(alpha, _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
  const __m128i twice = _mm_add_epi32(weight, weight);
  const __m128i words = _mm_or_si128(twice, _mm_slli_epi32(twice, 16));  // 2w in both words of each lane
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = sse2::MixTwice(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi32(words, words));
  const __m128i high = sse2::MixTwice(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi32(words, words));
  return _mm_packus_epi16(low, high);
}

// Four registers of four packed pixels each (bytes 12-15 zero) as the three rows of a step.
inline sse2::Rows JoinRows(__m128i p0, __m128i p1, __m128i p2, __m128i p3) {
  return {{_mm_or_si128(p0, _mm_slli_si128(p1, 12)), _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)),
           _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4))}};
}

}  // namespace

void PixelAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count) {
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + sse2::kStepPixels <= count; i += sse2::kStepPixels, dst += 48, src += 64) {
    const __m128i lanes[4] = {sse2::LoadAt(src), sse2::LoadAt(src + 16), sse2::LoadAt(src + 32), sse2::LoadAt(src + 48)};
    const __m128i any = _mm_or_si128(_mm_or_si128(lanes[0], lanes[1]), _mm_or_si128(lanes[2], lanes[3]));
    const __m128i all = _mm_and_si128(_mm_and_si128(lanes[0], lanes[1]), _mm_and_si128(lanes[2], lanes[3]));
    sse2::FetchAhead(dst);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(any, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(all, alphaBytes), alphaBytes)) == 0xFFFF) {
      sse2::StoreRows(dst, JoinRows(PackRgb(lanes[0]), PackRgb(lanes[1]), PackRgb(lanes[2]), PackRgb(lanes[3])));
    } else {
      // The destination's four 12-byte groups, each at the start of a register.
      const sse2::Rows d = sse2::LoadRows(dst);
      const __m128i groups[4] = {d.r[0], _mm_or_si128(_mm_srli_si128(d.r[0], 12), _mm_slli_si128(d.r[1], 4)),
                                 _mm_or_si128(_mm_srli_si128(d.r[1], 8), _mm_slli_si128(d.r[2], 8)),
                                 _mm_srli_si128(d.r[2], 4)};
      // Weights 0 and 256 leave d and copy s exactly, so mixed steps need no per-pixel branch.
      const auto mixed = [&](int k) { return PackRgb(MixLanes(lanes[k], SpreadRgb(groups[k]))); };
      sse2::StoreRows(dst, JoinRows(mixed(0), mixed(1), mixed(2), mixed(3)));
    }
  }
  for (; i + 4 <= count; i += 4, dst += 12, src += 16) {
    const __m128i source = sse2::LoadAt(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    Store12(dst, PackRgb(MixLanes(source, SpreadRgb(Load12(dst)))));
  }
  PixelAlphaRowReference(dst, src, count - i);
}

}  // namespace kel
