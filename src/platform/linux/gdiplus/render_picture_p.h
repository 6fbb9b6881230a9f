#pragma once
// Pictures on a pixel target: copied at their size, or scaled (bilinear, edges padded so a
// scaled picture keeps solid borders), with an optional colour key.
#include <kelimage/platform/gdiplus/GdiplusImaging.h>

#include "render_p.h"

namespace kelplat {

struct ColorKeyRange {
  bool enabled = false;
  Gdiplus::Color low;
  Gdiplus::Color high;
  // Red, green and blue each within [low, high]; alpha is not compared.
  bool Contains(const BYTE* bgr) const;
};

// Draws the source rectangle of `bitmap` (pixels) into the destination rectangle (pixels:
// the destination's left column is X, its top row Y). Keyed pixels are left out before any
// scaling. Returns Ok, or why nothing was drawn; `drawn` receives the pixels touched.
Gdiplus::Status DrawPicture(const PixelTarget& target, Gdiplus::Bitmap* bitmap, const Gdiplus::RectF& dest,
                            const Gdiplus::RectF& source, const ColorKeyRange& key, PixelBox* drawn);

}  // namespace kelplat
