// Constant alpha, SSSE3, mixing with byte multiplies (ssse3::ConstMix), one loop per mixing
// mode. Without a key every byte has the same weight, so rows are plain byte runs, sixteen bytes
// a step. With a key, sixteen pixels (48 bytes) a step: all-key steps are skipped, any other is
// mixed and blended back by the key's byte masks; the rest of the row goes four pixels a step.
#include "image/pixel_kernels_simd_p.h"
#include "image/simd_ssse3_p.h"

namespace kel {
namespace {

// bytes >= 16. The last bytes go as one step ending at the row's end, its destination read
// before the loop: the bytes it shares with the step before are mixed again from their old
// values, so they come out the same.
template <int Mode>
void ConstAlphaBytes(std::uint8_t* dst, const std::uint8_t* src, int bytes, const ssse3::ConstMix& mix) {
  const int last = bytes - 16;
  const __m128i lastMixed = mix.ApplyAs<Mode>(sse2::LoadAt(src + last), sse2::LoadAt(dst + last));
  for (int i = 0; i < last; i += 16) {
    sse2::StoreAt(dst + i, mix.ApplyAs<Mode>(sse2::LoadAt(src + i), sse2::LoadAt(dst + i)));
  }
  sse2::StoreAt(dst + last, lastMixed);
}

}  // namespace

void ConstAlphaRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  const ssse3::ConstMix mix(alpha);
  const int bytes = count * 3;
  if (bytes < 16) {
    ConstAlphaRowReference(dst, src, count, alpha);
    return;
  }
  if (mix.mode() == 0) {
    ConstAlphaBytes<0>(dst, src, bytes, mix);
  } else if (mix.mode() == 1) {
    ConstAlphaBytes<1>(dst, src, bytes, mix);
  } else {
    ConstAlphaBytes<2>(dst, src, bytes, mix);
  }
}

namespace {

// Whole sixteen-pixel steps of a keyed row, one loop per mixing mode; returns the pixels done.
template <int Mode>
int ConstAlphaKeySteps(std::uint8_t* dst, const std::uint8_t* src, int count, const ssse3::ConstMix& mix,
                       const sse2::KeyTest& test) {
  return sse2::KeyedSteps(dst, src, count, test, ssse3::ByteMasks, [&](__m128i s, __m128i d, __m128i keyed) {
    // Mode 0 adds its change to d: keyed bytes have it cleared rather than a select.
    if (Mode == 0) return _mm_add_epi8(d, _mm_andnot_si128(keyed, mix.template ChangeAs<0>(s, d)));
    return sse2::Select(mix.template ApplyAs<Mode>(s, d), d, keyed);
  });
}

}  // namespace

void ConstAlphaKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  const ssse3::ConstMix mix(alpha);
  const sse2::KeyTest test(key);
  const int whole = mix.mode() == 0   ? ConstAlphaKeySteps<0>(dst, src, count, mix, test)
                    : mix.mode() == 1 ? ConstAlphaKeySteps<1>(dst, src, count, mix, test)
                                      : ConstAlphaKeySteps<2>(dst, src, count, mix, test);
  int i = whole;
  dst += whole * 3, src += whole * 3;
  const __m128i keyLanes = ssse3::KeyLanes(key);
  for (; i + 4 <= count; i += 4, dst += 12, src += 12) {
    const __m128i source = ssse3::Load12(src);
    const __m128i isKey = _mm_cmpeq_epi32(ssse3::SpreadRgb(source), keyLanes);
    const int keyed = ssse3::LaneMask(isKey);
    if (keyed == 0xF) continue;
    const __m128i d = ssse3::Load12(dst);
    ssse3::Store12(dst, ssse3::Select(mix.Apply(source, d), d, ssse3::PackRgb(isKey)));
  }
  ConstAlphaKeyRowReference(dst, src, count - i, alpha, key);
}

}  // namespace kel
