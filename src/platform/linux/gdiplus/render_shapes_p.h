#pragma once
// Lines and outlines on a pixel target, not antialiased.
#include <kelimage/platform/gdiplus/GdiplusDrawing.h>

#include "render_p.h"

namespace kelplat {

struct StrokeStyle {
  Gdiplus::ARGB color = 0xFF000000u;
  float width = 1.0f;
  Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
  // Square ends reaching half the pen beyond each end point, for outlines that collapse to a
  // segment or a point; otherwise the ends are flat.
  bool squareEnds = false;
};

// The platform's dash cells in multiples of the pen width (dash 3, gap 1, dot 1);
// returns the count of entries written to `cells` (0 for a solid pen).
int DashCells(Gdiplus::DashStyle dash, double cells[6]);

// Strokes the polyline through `count` points (closed: back to the first, with mitred corners).
// An open polyline's flat ends sit half a pixel beyond its end points, so that both end pixels
// are covered whatever the direction (an aliased line draws both its end points). A pen
// thinner than one pixel draws one pixel wide. Returns the pixels touched.
PixelBox StrokePolyline(const PixelTarget& target, const StrokeStyle& style, const Gdiplus::PointF* points, int count,
                        bool closed);

}  // namespace kelplat
