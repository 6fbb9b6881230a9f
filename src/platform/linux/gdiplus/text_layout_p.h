#pragma once
// Text laid out by the platform's rules on top of pango: where lines break, where each line
// starts and where its baseline lies. Pango shapes and breaks; the placing of the lines is ours:
//  - lines follow each other at the font's fractional line spacing (ascent + descent + gap),
//    not at pango's rounded line height;
//  - rectangle text is inset by a sixth of an em at both ends of the line, and wraps within
//    the rectangle's width less those insets;
//  - every paragraph is left to right unless the format asks for right to left (runs inside a
//    line keep their own direction);
//  - alignment leaves a line's trailing spaces out unless the format measures them;
//  - nothing is added to the text (no hyphen at a break inside a word).
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "render_text_p.h"

namespace kelplat {

// The largest em, in pixels, that the glyph rasteriser accepts (a 16-bit pixels-per-em).
constexpr double kLargestEmPixels = 65535.0;

struct PlacedLine {
  PangoLayoutLine* line = nullptr;  // owned by the layout
  int start = 0;                    // UTF-8 byte range of the line in the text
  int length = 0;
  double x = 0.0;                   // where the line's origin goes, pixel-grid coordinates
  double baseline = 0.0;
  double top = 0.0;                 // the top of the line's band of the pitch
  double alignedWidth = 0.0;        // the width that alignment placed (trailing spaces out)
  double alignedLeft = 0.0;         // where that width starts, pixel-grid coordinates
};

class TextLayout {
 public:
  // The text must be non-empty and the style's em in (0, kLargestEmPixels].
  TextLayout(const std::string& utf8, const TextStyle& style, const TextLayoutBox& box);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  const std::vector<PlacedLine>& Lines() const { return lines_; }
  double LinePitch() const { return pitch_; }
  // The ink of one line in pixel-grid coordinates: left, top, right, bottom.
  void InkBounds(const PlacedLine& line, double bounds[4]) const;

 private:
  void Configure(const std::string& utf8, const TextStyle& style, const TextLayoutBox& box);
  void PlaceLines(const TextStyle& style, const TextLayoutBox& box);

  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  double pitch_ = 0.0;
  std::vector<PlacedLine> lines_;
};

// Whether a style can be laid out at all: a positive, finite em no larger than the rasteriser's.
bool EmSizeIsDrawable(double pixelSize);

}  // namespace kelplat
