#pragma once
// Rectangle fills with a brush of one or two colours laid out by an 8 x 8 cell (a hatch, or a
// solid colour whose cell is all foreground), anchored at the target's origin.
#include <cstdint>

#include <kelimage/platform/gdiplus/GdiplusDrawing.h>

#include "render_p.h"

namespace kelplat {

struct FillPaint {
  const std::uint8_t* cell = nullptr;  // 8 rows; bit 7 - (x mod 8) of row y mod 8 picks fore
  Gdiplus::ARGB fore = 0;
  Gdiplus::ARGB back = 0;
};

// The cell of a brush's paint: its hatch cell, or all foreground for a solid colour.
FillPaint PaintOfHatch(Gdiplus::HatchStyle style, Gdiplus::ARGB fore, Gdiplus::ARGB back);
FillPaint PaintOfSolid(Gdiplus::ARGB color);

// Fills the integer rectangle: pixels x <= i < x + width, y <= j < y + height, clipped to the
// target, compositing the paint OVER it. Returns the pixels touched.
PixelBox FillRect(const PixelTarget& target, const FillPaint& paint, int x, int y, int width, int height);

// The OVER of the premultiplied colours (foreground where the cell says so) on the box, in
// integer maths equal to pixman's combiner; see render_fill_blend.cpp.
void BlendCellOver(const PixelTarget& target, const std::uint8_t* cell, std::uint32_t forePremultiplied,
                   std::uint32_t backPremultiplied, const PixelBox& box);

}  // namespace kelplat
