// Constant alpha, AVX2. Without a key every byte is mixed with the same weight, so rows are
// treated as plain byte runs, 32 bytes a step. With a key, 32 pixels a step: all-key steps are
// skipped, any other is mixed and blended back by the key mask (a separate branch for key-free
// steps would mispredict on content made of runs).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

void ConstAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const avx2::ConstMix mix(alpha);
  const int bytes = count * 3;
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), mix.Apply(s, d));
  }
  for (; i < bytes; ++i) dst[i] = MixChannel(src[i], dst[i], alpha);
}

namespace {

// Whole 32-pixel steps of a keyed row, one loop per mixing mode; returns the pixels done.
template <int Mode>
int ConstAlphaKeySteps(std::uint8_t* dst, const std::uint8_t* src, int count, const avx2::ConstMix& mix,
                       const avx2::KeyTest96& test) {
  int i = 0;
  for (; i + 32 <= count; i += 32, dst += 96, src += 96) {
    const __m256i s0 = avx2::LoadAt(src), s1 = avx2::LoadAt(src + 32), s2 = avx2::LoadAt(src + 64);
    const avx2::KeyBits96 equal = test.Equal(s0, s1, s2);
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1024), _MM_HINT_T0);  // runs of key break the stream
    if (equal.All()) continue;
    const __m256i bits = avx2::KeyTest96::PixelBits(equal);
    const __m256i d0 = avx2::LoadAt(dst), d1 = avx2::LoadAt(dst + 32), d2 = avx2::LoadAt(dst + 64);
    avx2::StoreAt(dst, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s0, d0), d0, avx2::KeyTest96::KeyBytes(bits, 0)));
    avx2::StoreAt(dst + 32, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s1, d1), d1, avx2::KeyTest96::KeyBytes(bits, 1)));
    avx2::StoreAt(dst + 64, _mm256_blendv_epi8(mix.ApplyAs<Mode>(s2, d2), d2, avx2::KeyTest96::KeyBytes(bits, 2)));
  }
  return i;
}

}  // namespace

void ConstAlphaKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  const avx2::ConstMix mix(alpha);
  const avx2::KeyTest96 test(key);
  const int whole = mix.mode == 0   ? ConstAlphaKeySteps<0>(dst, src, count, mix, test)
                    : mix.mode == 1 ? ConstAlphaKeySteps<1>(dst, src, count, mix, test)
                                    : ConstAlphaKeySteps<2>(dst, src, count, mix, test);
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
