#include "render_shapes_p.h"

#include <algorithm>
#include <cmath>

namespace kelplat {
using namespace Gdiplus;

int DashCells(DashStyle dash, double cells[6]) {
  static const double kDash[] = {3, 1};
  static const double kDot[] = {1, 1};
  static const double kDashDot[] = {3, 1, 1, 1};
  static const double kDashDotDot[] = {3, 1, 1, 1, 1, 1};
  const double* pattern = nullptr;
  int count = 0;
  switch (dash) {
    case DashStyleDash: pattern = kDash, count = 2; break;
    case DashStyleDot: pattern = kDot, count = 2; break;
    case DashStyleDashDot: pattern = kDashDot, count = 4; break;
    case DashStyleDashDotDot: pattern = kDashDotDot, count = 6; break;
    default: break;
  }
  std::copy(pattern, pattern + count, cells);
  return count;
}

namespace {

// `from` moved `distance` further away from `toward`; from a point that is `toward` itself,
// along the x axis (so a point's square ends make a square).
void PushEndOut(double* fromX, double* fromY, double towardX, double towardY, double distance, double sign) {
  double dx = *fromX - towardX, dy = *fromY - towardY;
  double length = std::hypot(dx, dy);
  if (!std::isfinite(length)) return;
  if (!(length > 0)) dx = sign, dy = 0, length = 1;
  *fromX += distance * dx / length;
  *fromY += distance * dy / length;
}

// An open path's flat ends move out by `reach`: half a pixel, because with point sampling a
// flat end exactly on an end pixel's centre covers that pixel or not depending on the
// direction; half the pen for square ends.
void TracePath(cairo_t* cr, const PointF* points, int count, bool closed, double reach) {
  double startX = points[0].X, startY = points[0].Y;
  double endX = points[count - 1].X, endY = points[count - 1].Y;
  if (!closed) {
    PushEndOut(&startX, &startY, points[1].X, points[1].Y, reach, -1.0);
    PushEndOut(&endX, &endY, points[count - 2].X, points[count - 2].Y, reach, 1.0);
  }
  cairo_move_to(cr, startX, startY);
  for (int i = 1; i < count - 1; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
  cairo_line_to(cr, endX, endY);
  if (closed) cairo_close_path(cr);
}

// A one-pixel line covers one pixel per step along its major axis, as the platform's aliased
// line does: the stroke is made exactly one pixel thick across the minor axis (for a slope
// that is thinner than one pixel measured square to the line), so that point sampling finds
// one pixel centre in each column (or row) instead of sometimes two.
double OnePixelLineWidth(const PointF* points) {
  const double dx = std::fabs(double(points[1].X) - points[0].X), dy = std::fabs(double(points[1].Y) - points[0].Y);
  const double length = std::hypot(dx, dy);
  return length > 0 && std::isfinite(length) ? std::max(dx, dy) / length : 1.0;
}

// Every pixel the stroke can touch: the points' bounds widened by the pen (a mitre at a right
// angle reaches width / sqrt(2) beyond a corner) and one pixel of slack.
PixelBox StrokeBounds(const PixelTarget& target, const PointF* points, int count, double width) {
  double left = points[0].X, right = left, top = points[0].Y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, double(points[i].X)), right = std::max(right, double(points[i].X));
    top = std::min(top, double(points[i].Y)), bottom = std::max(bottom, double(points[i].Y));
  }
  const double reach = width + 1.5;
  return BoxOnTarget(target, left + 0.5 - reach, top + 0.5 - reach, right + 0.5 + reach, bottom + 0.5 + reach);
}

// cairo holds coordinates in 24.8 fixed point (integer part within +-2^23). The stroker offsets
// each point by half the width, so a wider pen overflows it: on the arm64 build a 1e30 pen made
// spans outside the canvas and corrupted the heap. No target is near 2^22 pixels across, so a
// pen that wide already covers every pixel a wider one would, bar dash cells (3 widths at most)
// that no target can hold one of either way.
constexpr double kWidestStroke = 4194304.0;  // 2^22

}  // namespace

PixelBox StrokePolyline(const PixelTarget& target, const StrokeStyle& style, const PointF* points, int count,
                        bool closed) {
  if (count < 2 || points == nullptr || !std::isfinite(style.width)) return PixelBox();
  const double width = std::clamp(static_cast<double>(std::fabs(style.width)), 1.0, kWidestStroke);
  const PixelBox box = StrokeBounds(target, points, count, width);
  CoverageCanvas canvas(box, CAIRO_ANTIALIAS_NONE);
  if (!canvas.Ok()) return PixelBox();
  cairo_t* cr = canvas.Context();
  cairo_set_line_width(cr, count == 2 && !closed && width == 1.0 ? OnePixelLineWidth(points) : width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  double cells[6];
  const int cellCount = DashCells(style.dash, cells);
  for (int i = 0; i < cellCount; ++i) cells[i] *= width;
  if (cellCount > 0) cairo_set_dash(cr, cells, cellCount, 0.0);
  TracePath(cr, points, count, closed, style.squareEnds ? width / 2 : 0.5);
  cairo_stroke(cr);
  canvas.CompositeColor(target, style.color);
  return box;
}

}  // namespace kelplat
