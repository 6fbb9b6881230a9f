// Constant alpha, AVX-512. With a key, 64 pixels a step, with the key test of the colour key
// kernel; all-key steps are skipped, any other is mixed and blended back by the key's byte
// masks; a row's ends and narrow blits take the AVX2 row kernel (simd_avx512_p.h: RunRow,
// RunRect). The mixing mode is chosen once a blit. Without a key the AVX2 rows already run at
// memory speed; 64-byte registers gain nothing there, so that slot stays AVX2's.
#include "image/pixel_kernels_simd_p.h"
#include "image/pixel_rects_simd_p.h"
#include "image/simd_avx512_p.h"

namespace kel {
namespace {

template <int Mode>
struct ConstAlphaKeyStep {
  avx512::ConstMix mix;
  avx512::KeyTest test;

  void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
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

}  // namespace kel
