// Constant alpha, AVX2. Without a key every byte is mixed with the same weight, so rows are
// treated as plain byte runs, 32 bytes a step; with a key, eight pixels a step, the key test
// made on whole pixels and the keyed bytes taken back from the destination.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

void ConstAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha));
  const int bytes = count * 3;
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), avx2::MixBytes(s, d, weight));
  }
  for (; i < bytes; ++i) dst[i] = MixChannel(src[i], dst[i], alpha);
}

void ConstAlphaKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i keyLanes = avx2::KeyLanes(key);
  int i = 0;
  for (; i + 8 <= count; i += 8, dst += 24, src += 24) {
    const __m256i isKey = _mm256_cmpeq_epi32(avx2::Load8Rgb(src), keyLanes);
    const int keyed = avx2::LaneMask(isKey);
    if (keyed == 0xFF) continue;
    const __m256i d = avx2::Load24(dst);
    __m256i mixed = avx2::MixBytes(avx2::Load24(src), d, weight);
    if (keyed != 0) mixed = _mm256_blendv_epi8(mixed, d, avx2::PackRgb(isKey));
    avx2::Store24(dst, mixed);
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
