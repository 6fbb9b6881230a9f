// Colour key, AVX2: 32 pixels (96 bytes) a step, then eight, then the scalar loop. The key test
// compares whole pixels (avx2::KeyTest32) and gives one sign bit a pixel: a step whose pixels are
// all key colour costs no destination access, one without key colour is copied, any other selects
// per byte between source and destination. Both shortcuts branch on the same 32 bits, known early;
// on sprite-like content the copy gained a tenth to a quarter (byte-compare tests, whose key-free
// case needed a test of its own, lost more in mispredictions than it saved).
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_avx2_p.h"

namespace kel {
namespace {

template <bool ExactFirst, bool ExactLast>
[[gnu::always_inline]] inline void ColorKeyStep(std::uint8_t* dst, const std::uint8_t* src, const avx2::KeyTest32& test) {
  const __m256i pixels = test.PixelBytes<ExactFirst, ExactLast>(src);
  _mm_prefetch(reinterpret_cast<const char*>(dst + 1024), _MM_HINT_T0);  // runs of key break the stream
  const int signs = avx2::KeyTest32::Signs(pixels);
  if (signs == -1) return;
  if (signs == 0) {
    avx2::StoreAt(dst, avx2::LoadAt(src));
    avx2::StoreAt(dst + 32, avx2::LoadAt(src + 32));
    avx2::StoreAt(dst + 64, avx2::LoadAt(src + 64));
    return;
  }
  avx2::StoreAt(dst, _mm256_blendv_epi8(avx2::LoadAt(src), avx2::LoadAt(dst), test.KeyBytes(pixels, 0)));
  avx2::StoreAt(dst + 32, _mm256_blendv_epi8(avx2::LoadAt(src + 32), avx2::LoadAt(dst + 32), test.KeyBytes(pixels, 1)));
  avx2::StoreAt(dst + 64, _mm256_blendv_epi8(avx2::LoadAt(src + 64), avx2::LoadAt(dst + 64), test.KeyBytes(pixels, 2)));
}

}  // namespace

void ColorKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  const __m256i keyLanes = avx2::KeyLanes(key);
  int i = 0;
  if (count >= 32) {  // narrow rows (small sprites) make no step's constants
    const avx2::KeyTest32 test(key);
    // The fast lane loads read 4 bytes before a step and 4 after it: the row's first step and a
    // step that ends within two pixels of the row's end read exactly.
    if (count >= 34) {
      ColorKeyStep<true, false>(dst, src, test);
      i = 32, dst += 96, src += 96;
    }
    for (; i + 34 <= count; i += 32, dst += 96, src += 96) ColorKeyStep<false, false>(dst, src, test);
    for (; i + 32 <= count; i += 32, dst += 96, src += 96) ColorKeyStep<true, true>(dst, src, test);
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
