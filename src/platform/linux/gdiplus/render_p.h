#pragma once
// The drawing core under Graphics. Shapes, text and scaled pictures are rendered by cairo and
// pango into small surfaces that cover only the touched pixels (a coverage mask or the
// picture), and pixman composites them straight into the packed 24-bit target
// (PIXMAN_r8g8b8: bytes B, G, R). The target is never converted as a whole.
//
// Coordinates follow the platform's defaults: pixel (i, j) is centred on the integer point
// (i, j), so GDI+ point p lies at cairo point p + 0.5 on the pixel grid.
#include <cairo.h>
#include <pixman.h>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

#include "internal/pixel_target_p.h"

namespace kelplat {

// A half-open box of target pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
};

// The pixels whose area meets [left, right) x [top, bottom) in pixel-grid coordinates, within
// the target and its clip: every drawing sizes what it touches here, so none leaves the clip.
// Non-finite or huge values are clamped, never overflow.
PixelBox BoxOnTarget(const PixelTarget& target, double left, double top, double right, double bottom);

// Composites `source` (sampled at target coordinates shifted by srcX, srcY) through `mask`
// (sampled at box coordinates, top-left at 0, 0; null for full coverage) OVER the target in box.
void CompositeOver(const PixelTarget& target, pixman_image_t* source, int srcX, int srcY, pixman_image_t* mask,
                   const PixelBox& box);

// The colour with red, green and blue scaled by alpha, rounded to nearest: c · a / 255.
std::uint32_t Premultiplied(Gdiplus::ARGB color);

// Sources: one colour, or an 8 x 8 hatch cell repeated from the target's origin (sample it at
// srcX = srcY = 0 to keep that anchoring). Both premultiplied. Release with pixman_image_unref.
pixman_image_t* CreateSolidSource(Gdiplus::ARGB color);
pixman_image_t* CreateHatchSource(Gdiplus::HatchStyle style, Gdiplus::ARGB fore, Gdiplus::ARGB back);
// The same from any 8 x 8 cell: bit 7 - x of row y set takes the foreground.
pixman_image_t* CreateCellSource(const std::uint8_t* cell, Gdiplus::ARGB fore, Gdiplus::ARGB back);

// An 8-bit coverage surface over `box`, with a cairo context whose user space is the GDI+ one.
class CoverageCanvas {
 public:
  CoverageCanvas(const PixelBox& box, cairo_antialias_t antialias);
  ~CoverageCanvas();
  CoverageCanvas(const CoverageCanvas&) = delete;
  CoverageCanvas& operator=(const CoverageCanvas&) = delete;

  bool Ok() const { return cr_ != nullptr; }
  cairo_t* Context() { return cr_; }
  // Paints `color` through the coverage onto the target.
  void CompositeColor(const PixelTarget& target, Gdiplus::ARGB color);

 private:
  PixelBox box_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace kelplat
