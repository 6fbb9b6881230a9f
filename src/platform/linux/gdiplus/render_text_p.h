#pragma once
// Text on a pixel target through pango, antialiased (grey coverage).
#include <string>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

#include "render_p.h"

namespace kelplat {

struct TextStyle {
  std::string family;       // an installed family (fontconfig's name)
  double pixelSize = 0.0;   // em size in pixels
  int fontStyle = 0;        // Gdiplus::FontStyle bits
  Gdiplus::ARGB color = 0xFF000000u;
};

struct TextLayoutBox {
  bool hasRect = false;     // false: laid out from a point, no wrapping, no clipping
  Gdiplus::RectF rect;      // the point is rect.X, rect.Y when !hasRect
  Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
  Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
  int flags = 0;            // Gdiplus::StringFormatFlags
};

// The em size in pixels of a font size in a unit, at 96 dpi (world and pixel units are pixels).
double EmSizeInPixels(double size, Gdiplus::Unit unit);

// What MeasureText finds: the box (see Graphics::MeasureString), the UTF-8 bytes of the lines
// shown and their number.
struct TextMeasure {
  Gdiplus::RectF box;
  int bytesShown = 0;
  int linesShown = 0;
};

// Lays UTF-8 text out as DrawText does and measures it.
TextMeasure MeasureText(const std::string& utf8, const TextStyle& style, const TextLayoutBox& layout);

// Draws UTF-8 text; returns the pixels touched.
PixelBox DrawText(const PixelTarget& target, const std::string& utf8, const TextStyle& style,
                  const TextLayoutBox& layout);

}  // namespace kelplat
