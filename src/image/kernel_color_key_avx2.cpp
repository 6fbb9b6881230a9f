// Colour key, AVX2: 32 pixels (96 bytes) a step, then eight, then the scalar loop. A step
// whose pixels are all key colour costs no destination access; any other step selects per
// byte between source and destination, without telling key-free steps apart: on content
// made of runs, a third outcome per step costs more in mispredicted branches than the
// destination load and byte blend it saves.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {

void ColorKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  const avx2::KeyTest96 test(key);
  int i = 0;
  for (; i + 32 <= count; i += 32, dst += 96, src += 96) {
    const __m256i s0 = avx2::LoadAt(src), s1 = avx2::LoadAt(src + 32), s2 = avx2::LoadAt(src + 64);
    const avx2::KeyBits96 equal = test.Equal(s0, s1, s2);
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1024), _MM_HINT_T0);  // runs of key break the stream
    if (equal.All()) continue;
    const __m256i bits = avx2::KeyTest96::PixelBits(equal);
    avx2::StoreAt(dst, _mm256_blendv_epi8(s0, avx2::LoadAt(dst), avx2::KeyTest96::KeyBytes(bits, 0)));
    avx2::StoreAt(dst + 32, _mm256_blendv_epi8(s1, avx2::LoadAt(dst + 32), avx2::KeyTest96::KeyBytes(bits, 1)));
    avx2::StoreAt(dst + 64, _mm256_blendv_epi8(s2, avx2::LoadAt(dst + 64), avx2::KeyTest96::KeyBytes(bits, 2)));
  }
  for (; i + 8 <= count; i += 8, dst += 24, src += 24) {
    const __m256i isKey = _mm256_cmpeq_epi32(avx2::Load8Rgb(src), keyLanes);
    const int keyed = avx2::LaneMask(isKey);
    if (keyed == 0xFF) continue;
    avx2::Store24(dst, _mm256_blendv_epi8(avx2::Load24(src), avx2::Load24(dst), avx2::PackRgb(isKey)));
  }
  ColorKeyRowReference(dst, src, count - i, key);
}

}  // namespace kel
