// Constant alpha, AVX-512. With a key, 64 pixels a step, with the key test of the colour key
// kernel; all-key steps are skipped, any other is mixed and blended back by the key's byte
// masks; a row's ends and narrow blits take the AVX2 row kernel (simd_avx512_p.h: RunRow,
// RunRect). Without a key every byte is mixed with the same weight: rows are plain byte runs,
// 64 bytes a step and one masked step for the rest. The mixing mode is chosen once a blit.
#include "image/pixel_kernels_simd_p.h"
#include "image/pixel_rects_simd_p.h"
#include "image/simd_avx2_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

template <int Mode>
struct ConstAlphaKeyStep {
  avx512::ConstMix mix;
  avx512::KeyTest test;

  [[gnu::always_inline]] void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
    const avx512::Rows s = avx512::LoadRows(src);
    const avx512::PixelMask keyed = test.Pixels(avx512::ToLanes(s));
    _mm_prefetch(reinterpret_cast<const char*>(dst + 1536), _MM_HINT_T0);  // runs of key break the stream
    if (keyed.All()) return;
    const avx512::Rows d = avx512::LoadRows(dst);
    const avx512::Rows masks = avx512::ByteMasks(keyed);
    avx512::StoreRows(dst, avx512::EachRow([&](int r) {
                        return avx512::Select(masks.r[r], d.r[r], mix.ApplyAs<Mode>(s.r[r], d.r[r]));
                      }));
  }
};

// Runs `run` with the step of the blit's mixing mode.
template <typename Run>
void WithKeyStep(int alpha, ColorKey key, Run run) {
  const avx512::ConstMix mix(alpha);
  const avx512::KeyTest test(key);
  if (mix.mode() == 0) return run(ConstAlphaKeyStep<0>{mix, test});
  if (mix.mode() == 1) return run(ConstAlphaKeyStep<1>{mix, test});
  run(ConstAlphaKeyStep<2>{mix, test});
}

// The blit's weights in 64-byte and 32-byte registers: a part step of at most 32 bytes runs on
// the narrower one, which costs half as much where 64-byte operations are split in two.
struct ByteMix {
  explicit ByteMix(int alpha) : wide(alpha), narrow(alpha) {}
  avx512::ConstMix wide;
  avx2::ConstMix narrow;
};

// One row of `bytes` bytes. A long row first takes a masked step up to the destination's
// 64-byte boundary, so that its whole steps never straddle two cache lines.
template <int Mode>
void MixBytes(const ByteMix& mix, std::uint8_t* dst, const std::uint8_t* src, int bytes, bool alignFirst) {
  const auto part = [&](int n) {
    if (n <= 32) {
      const __mmask32 m = static_cast<__mmask32>(avx512::FirstBits(n));
      const __m256i s = _mm256_maskz_loadu_epi8(m, src), d = _mm256_maskz_loadu_epi8(m, dst);
      _mm256_mask_storeu_epi8(dst, m, mix.narrow.ApplyAs<Mode>(s, d));
    } else {
      const __mmask64 m = avx512::FirstBits(n);
      const __m512i s = _mm512_maskz_loadu_epi8(m, src), d = _mm512_maskz_loadu_epi8(m, dst);
      _mm512_mask_storeu_epi8(dst, m, mix.wide.ApplyAs<Mode>(s, d));
    }
    dst += n, src += n, bytes -= n;
  };
  if (alignFirst) {
    const int head = static_cast<int>((64 - reinterpret_cast<std::uintptr_t>(dst) % 64) % 64);
    if (head > 0) part(head);
  }
  for (; bytes >= 64; bytes -= 64, dst += 64, src += 64) {
    _mm512_storeu_si512(dst, mix.wide.ApplyAs<Mode>(_mm512_loadu_si512(src), _mm512_loadu_si512(dst)));
  }
  if (bytes > 0) part(bytes);
}

template <int Mode>
void ConstAlphaRect(const ByteMix& mix, const RectPixels& rect) {
  const bool alignFirst = rect.width >= avx512::kWideFrom;
  std::uint8_t* dst = rect.dst;
  const std::uint8_t* src = rect.src;
  for (int j = 0; j < rect.height; ++j, dst += rect.dstStride, src += rect.srcStride) {
    MixBytes<Mode>(mix, dst, src, rect.width * 3, alignFirst);
  }
}

}  // namespace

void ConstAlphaKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  WithKeyStep(alpha, key, [&](const auto& step) {
    avx512::RunRow<3>(step, ConstAlphaKeyRowAvx2, dst, src, count, alpha, key);
  });
}

void ConstAlphaKeyRectAvx512(const RectPixels& rect, int alpha, ColorKey key) {
  if (rect.width < avx512::kWideFrom) return EachRowThrough(rect, ConstAlphaKeyRowAvx2, alpha, key);
  WithKeyStep(alpha, key, [&](const auto& step) { avx512::RunRect<3>(step, ConstAlphaKeyRowAvx2, rect, alpha, key); });
}

void ConstAlphaRectAvx512(const RectPixels& rect, int alpha) {
  const ByteMix mix(alpha);
  if (mix.wide.mode() == 0) return ConstAlphaRect<0>(mix, rect);
  if (mix.wide.mode() == 1) return ConstAlphaRect<1>(mix, rect);
  ConstAlphaRect<2>(mix, rect);
}

}  // namespace kel
