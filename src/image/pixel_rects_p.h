#pragma once
// The pixel loops of the blits, one clipped rectangle at a time: the layer the blits call.
//
// A rectangle kernel runs every row of a blit, so what a blit needs once (a broadcast key,
// mixing weights, shuffle tables, which form of a kernel suits the width) is made once, not
// once a row. Each level's rectangle table is built on its row table (pixel_kernels_p.h):
// a slot whose level has no rectangle kernel of its own runs the level's row kernel on each row;
// a level replaces the slots it does better whole. Same per-pixel contracts as the row kernels.
#include <cstddef>
#include <cstdint>

#include "image/pixel_kernels_p.h"

namespace kel {

// `height` rows of `width` pixels, each at most as wide as its rows. Strides are bytes from a
// row to the next and may be negative (bottom-up storage); rows of one image never overlap.
struct RectPixels {
  std::uint8_t* dst;
  std::ptrdiff_t dstStride;
  const std::uint8_t* src;
  std::ptrdiff_t srcStride;
  int width;
  int height;
};

using CopyRectFn = void (*)(const RectPixels& rect);
using KeyRectFn = void (*)(const RectPixels& rect, ColorKey key);
// alpha 1..254: every pixel is mixed.
using AlphaRectFn = void (*)(const RectPixels& rect, int alpha);
using AlphaKeyRectFn = void (*)(const RectPixels& rect, int alpha, ColorKey key);
// src: BGRA pixels.
using PixelAlphaRectFn = void (*)(const RectPixels& rect);
// alpha 0..254, applied on top of each pixel's own alpha.
using PixelAlphaFadeRectFn = void (*)(const RectPixels& rect, int alpha);

struct RectKernels {
  const char* name;
  CopyRectFn copy;
  KeyRectFn colorKey;
  AlphaRectFn constAlpha;
  AlphaKeyRectFn constAlphaKey;
  PixelAlphaRectFn pixelAlpha;
  PixelAlphaFadeRectFn pixelAlphaFade;
};

// Every row of `rect` through one row kernel with the blit's further arguments: the rectangle
// form of a slot whose level has no rectangle kernel of its own. The kernel is looked up once a
// blit, not once a row.
template <typename RowFn, typename... Args>
inline void EachRowThrough(const RectPixels& rect, RowFn row, Args... args) {
  std::uint8_t* dst = rect.dst;
  const std::uint8_t* src = rect.src;
  for (int j = 0; j < rect.height; ++j, dst += rect.dstStride, src += rect.srcStride) row(dst, src, rect.width, args...);
}

// The rectangle kernels of one level, null where KernelsFor is null. Tests call every level.
const RectKernels* RectKernelsFor(SimdLevel level);
// The rectangle kernels the blits use: those of the runtime's level.
const RectKernels& ActiveRectKernels();

}  // namespace kel
