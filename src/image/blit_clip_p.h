#pragma once
// Clipping of a blit: which rectangle of a picture lands where on a surface.
#include <cstdint>

namespace kel {

// Destination x, y; source x, y; width and height of the part to draw.
struct BlitRect {
  int x;
  int y;
  int srcX;
  int srcY;
  int width;
  int height;
};

// Clips `rect` to a picture of pictureWidth x pictureHeight and a surface of surfaceWidth x
// surfaceHeight. Afterwards, when it returns true, every picture pixel (srcX + i, srcY + j),
// 0 <= i < width, 0 <= j < height, lies inside the picture and goes to surface pixel
// (x + i, y + j) inside the surface. The steps:
//   width = min(width, W), height = min(height, H);
//   a negative x moves the source right and shortens the width by as much (likewise y);
//   width is cut at the surface's right edge, height at its bottom;
//   a source origin outside the picture, or an empty size, draws nothing;
//   width is cut at the picture's right edge, height at its bottom.
// The arithmetic is 64-bit, so any int coordinates and sizes are safe.
bool ClipBlit(BlitRect& rect, std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t surfaceWidth,
              std::int64_t surfaceHeight);

}  // namespace kel
