#pragma once
// The blits after the clip: a clipped rectangle handed whole to the rectangle kernel of the
// runtime's level (ActiveRectKernels, pixel_rects_p.h), which runs its rows.
#include <cstddef>
#include <cstdint>

#include "image/blit_clip_p.h"
#include "image/pixel_kernels_p.h"

namespace kel {

// A 24-bit surface: rows top-down, `stride` bytes apart.
struct Surface24 {
  std::uint8_t* bits;
  std::ptrdiff_t stride;
  int width;
  int height;
};

// A clipped rectangle of a 24-bit picture whose top row starts at `scan0`, rows `stride` bytes
// apart (negative for bottom-up storage). `key` null: no colour key. `alpha` 255 copies,
// 1..254 mixes; 0 draws nothing.
void BlitRgbRows(const Surface24& surface, const std::uint8_t* scan0, std::ptrdiff_t stride, const BlitRect& rect,
                 const ColorKey* key, int alpha);

// A clipped rectangle of a BGRA picture `pictureWidth` pixels wide (rows packed). `alpha` 255
// uses each pixel's alpha as it is; below 255 it fades every pixel's alpha.
void BlitBgraRows(const Surface24& surface, const std::uint8_t* pixels, int pictureWidth, const BlitRect& rect,
                  int alpha);

}  // namespace kel
