// Constant alpha, AVX2. Without a key every byte is mixed with the same weight, so rows are
// treated as plain byte runs, 32 bytes a step, one loop per mixing mode, the last step ending at
// the row's end. With a key, 32 pixels a step on the whole-pixel key test (avx2::KeyTest32):
// all-key steps are skipped, key-free ones mixed and stored, any other mixed and blended back by
// the key mask; both shortcuts branch on the test's one sign bit a pixel. A row of a single step
// (32-63 pixels) takes the byte-compare test instead (below).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

namespace {

// bytes >= 32. The last bytes go as one step ending at the row's end, mixed before the loop
// writes: the bytes it shares with the step before come out the same from their old values.
template <int Mode>
void ConstAlphaBytes(std::uint8_t* dst, const std::uint8_t* src, int bytes, const avx2::ConstMix& mix) {
  const int last = bytes - 32;
  const __m256i lastMixed = mix.ApplyAs<Mode>(avx2::LoadAt(src + last), avx2::LoadAt(dst + last));
  for (int i = 0; i < last; i += 32) {
    avx2::StoreAt(dst + i, mix.ApplyAs<Mode>(avx2::LoadAt(src + i), avx2::LoadAt(dst + i)));
  }
  avx2::StoreAt(dst + last, lastMixed);
}

}  // namespace

// Rows under 32 bytes (10 pixels or fewer) take the 16-byte steps.
void ConstAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const int bytes = count * 3;
  if (bytes < 32) {
    ConstAlphaRowSsse3(dst, src, count, alpha);
    return;
  }
  const avx2::ConstMix mix(alpha);
  if (mix.mode == 0) {
    ConstAlphaBytes<0>(dst, src, bytes, mix);
  } else if (mix.mode == 1) {
    ConstAlphaBytes<1>(dst, src, bytes, mix);
  } else {
    ConstAlphaBytes<2>(dst, src, bytes, mix);
  }
}

namespace {

// One step of 32 pixels of a keyed row, the mixing mode known at compile time.
template <int Mode, bool ExactFirst, bool ExactLast>
[[gnu::always_inline]] inline void ConstAlphaKeyStep(std::uint8_t* dst, const std::uint8_t* src,
                                                     const avx2::ConstMix& mix, const avx2::KeyTest32& test) {
  const __m256i pixels = test.PixelBytes<ExactFirst, ExactLast>(src);
  _mm_prefetch(reinterpret_cast<const char*>(dst + 1024), _MM_HINT_T0);  // runs of key break the stream
  const int signs = avx2::KeyTest32::Signs(pixels);
  if (signs == -1) return;
  const __m256i d0 = avx2::LoadAt(dst), d1 = avx2::LoadAt(dst + 32), d2 = avx2::LoadAt(dst + 64);
  const __m256i m0 = mix.ApplyAs<Mode>(avx2::LoadAt(src), d0);
  const __m256i m1 = mix.ApplyAs<Mode>(avx2::LoadAt(src + 32), d1);
  const __m256i m2 = mix.ApplyAs<Mode>(avx2::LoadAt(src + 64), d2);
  if (signs == 0) {
    avx2::StoreAt(dst, m0);
    avx2::StoreAt(dst + 32, m1);
    avx2::StoreAt(dst + 64, m2);
    return;
  }
  avx2::StoreAt(dst, _mm256_blendv_epi8(m0, d0, test.KeyBytes(pixels, 0)));
  avx2::StoreAt(dst + 32, _mm256_blendv_epi8(m1, d1, test.KeyBytes(pixels, 1)));
  avx2::StoreAt(dst + 64, _mm256_blendv_epi8(m2, d2, test.KeyBytes(pixels, 2)));
}

// Whole 32-pixel steps of a keyed row, one loop per mixing mode; returns the pixels done. The fast
// lane loads read 4 bytes before a step and 4 after it: the row's first step and a step that ends
// within two pixels of the row's end read exactly.
template <int Mode>
int ConstAlphaKeySteps(std::uint8_t* dst, const std::uint8_t* src, int count, const avx2::ConstMix& mix,
                       const avx2::KeyTest32& test) {
  int i = 0;
  if (count >= 34) {
    ConstAlphaKeyStep<Mode, true, false>(dst, src, mix, test);
    i = 32, dst += 96, src += 96;
  }
  for (; i + 34 <= count; i += 32, dst += 96, src += 96) ConstAlphaKeyStep<Mode, false, false>(dst, src, mix, test);
  for (; i + 32 <= count; i += 32, dst += 96, src += 96) ConstAlphaKeyStep<Mode, true, true>(dst, src, mix, test);
  return i;
}

// The one step of a row of 32 to 63 pixels, by the byte-compare test: with the mix's own byte
// shuffles, KeyTest32's permutes and exact end loads made such rows a tenth slower (small sprites),
// where wide rows gain more from its shortcuts than they lose.
template <int Mode>
void ConstAlphaKeyOneStep(std::uint8_t* dst, const std::uint8_t* src, const avx2::ConstMix& mix,
                          const avx2::KeyTest96& test) {
  const __m256i s0 = avx2::LoadAt(src), s1 = avx2::LoadAt(src + 32), s2 = avx2::LoadAt(src + 64);
  const avx2::KeyBits96 equal = test.Equal(s0, s1, s2);
  if (equal.All()) return;
  const __m256i bits = avx2::KeyTest96::PixelBits(equal);
  const __m256i d0 = avx2::LoadAt(dst), d1 = avx2::LoadAt(dst + 32), d2 = avx2::LoadAt(dst + 64);
  avx2::StoreAt(dst, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s0, d0), d0, avx2::KeyTest96::KeyBytes(bits, 0)));
  avx2::StoreAt(dst + 32, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s1, d1), d1, avx2::KeyTest96::KeyBytes(bits, 1)));
  avx2::StoreAt(dst + 64, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s2, d2), d2, avx2::KeyTest96::KeyBytes(bits, 2)));
}

}  // namespace

void ConstAlphaKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  const avx2::ConstMix mix(alpha);
  int whole = 0;
  if (count >= 64) {
    const avx2::KeyTest32 test(key);
    whole = mix.mode == 0   ? ConstAlphaKeySteps<0>(dst, src, count, mix, test)
            : mix.mode == 1 ? ConstAlphaKeySteps<1>(dst, src, count, mix, test)
                            : ConstAlphaKeySteps<2>(dst, src, count, mix, test);
  } else if (count >= 32) {  // narrower rows (small sprites) make no step's constants
    const avx2::KeyTest96 test(key);
    if (mix.mode == 0) {
      ConstAlphaKeyOneStep<0>(dst, src, mix, test);
    } else if (mix.mode == 1) {
      ConstAlphaKeyOneStep<1>(dst, src, mix, test);
    } else {
      ConstAlphaKeyOneStep<2>(dst, src, mix, test);
    }
    whole = 32;
  }
  int i = whole;
  dst += whole * 3, src += whole * 3;
  for (; i + 8 <= count; i += 8, dst += 24, src += 24) {
    const __m256i isKey = _mm256_cmpeq_epi32(avx2::Load8Rgb(src), keyLanes);
    const int keyed = avx2::LaneMask(isKey);
    if (keyed == 0xFF) continue;
    const __m256i d = avx2::Load24(dst);
    __m256i mixed = mix.Apply(avx2::Load24(src), d);
    if (keyed != 0) mixed = _mm256_blendv_epi8(mixed, d, avx2::PackRgb(isKey));
    avx2::Store24(dst, mixed);
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
