// Constant alpha, AVX2. Without a key every byte is mixed with the same weight, so rows are
// treated as plain byte runs, 32 bytes a step; with a key, eight pixels a step, the key test
// made on whole pixels and the keyed bytes taken back from the destination.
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

void ConstAlphaKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  const avx2::ConstMix mix(alpha);
  const avx2::KeyTest96 test(key);
  int i = 0;
  for (; i + 32 <= count; i += 32, dst += 96, src += 96) {
    const __m256i s0 = avx2::LoadAt(src), s1 = avx2::LoadAt(src + 32), s2 = avx2::LoadAt(src + 64);
    const avx2::DrawMask96 draw = test.Test(s0, s1, s2);
    if (draw.None()) continue;
    const __m256i d0 = avx2::LoadAt(dst), d1 = avx2::LoadAt(dst + 32), d2 = avx2::LoadAt(dst + 64);
    __m256i n0 = mix.Apply(s0, d0), n1 = mix.Apply(s1, d1), n2 = mix.Apply(s2, d2);
    if (!draw.All()) {
      n0 = _mm256_blendv_epi8(d0, n0, avx2::BytesFromBits(static_cast<std::uint32_t>(draw.low)));
      n1 = _mm256_blendv_epi8(d1, n1, avx2::BytesFromBits(static_cast<std::uint32_t>(draw.low >> 32)));
      n2 = _mm256_blendv_epi8(d2, n2, avx2::BytesFromBits(draw.high));
    }
    avx2::StoreAt(dst, n0), avx2::StoreAt(dst + 32, n1), avx2::StoreAt(dst + 64, n2);
  }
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
