// Graphics: lines, rectangle outlines and rectangle fills.
#include <kelimage/platform/gdiplus.h>

#include "graphics_target_p.h"
#include "render_fill_p.h"
#include "render_shapes_p.h"

namespace Gdiplus {
namespace {

// This copies the pen's colour, width and dash into the renderer's style. A null pen, or one whose
// GetColor fails, gives InvalidParameter before anything is written to style.
Status StrokeStyleOf(const Pen* pen, kelplat::StrokeStyle* style) {
  if (pen == nullptr) return InvalidParameter;
  Color color;
  if (pen->GetColor(&color) != Ok) return InvalidParameter;
  style->color = color.GetValue();
  style->width = pen->GetWidth();
  style->dash = pen->GetDashStyle();
  return Ok;
}

// The caller must pass a non-null solid or hatch brush, since the static_cast is chosen by GetType
// alone. FillRectangle checks the type before calling.
kelplat::FillPaint PaintOf(const Brush* brush) {
  Color fore, back;
  if (brush->GetType() == BrushTypeSolidColor) {
    static_cast<const SolidBrush*>(brush)->GetColor(&fore);
    return kelplat::PaintOfSolid(fore.GetValue());
  }
  const HatchBrush* hatch = static_cast<const HatchBrush*>(brush);
  hatch->GetForegroundColor(&fore);
  hatch->GetBackgroundColor(&back);
  return kelplat::PaintOfHatch(hatch->GetHatchStyle(), fore.GetValue(), back.GetValue());
}

}  // namespace

// The pen is checked before a TargetScope is opened, so a bad pen leaves the DC untouched. The box
// StrokePolyline reports goes to scope.Drawn.
Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  if (Usable() != Ok) return initStatus_;
  kelplat::StrokeStyle style;
  if (StrokeStyleOf(pen, &style) != Ok) return SetStatus(InvalidParameter);
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  const PointF points[2] = {PointF(REAL(x1), REAL(y1)), PointF(REAL(x2), REAL(y2))};
  scope.Drawn(kelplat::StrokePolyline(scope.Target(), style, points, 2, false));
  return Ok;
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
  if (Usable() != Ok) return initStatus_;
  kelplat::StrokeStyle style;
  if (StrokeStyleOf(pen, &style) != Ok) return SetStatus(InvalidParameter);
  // Sizes are checked after the pen, so a null pen reports InvalidParameter whatever the size.
  if (width < 0 || height < 0) return SetStatus(InvalidParameter);
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  // The right and bottom edges are summed in double so x + width cannot overflow INT. For example,
  // x = 2147483000 and width = 1000 give 2147484000 instead of wrapping to a negative value.
  const REAL left = REAL(x), top = REAL(y), right = REAL(double(x) + width), bottom = REAL(double(y) + height);
  if (width == 0 || height == 0) {
    // A flat outline covers the same span as any other, x ... x + width by y ... y + height
    // widened by half the pen: one segment with square ends.
    style.squareEnds = true;
    const PointF ends[2] = {PointF(left, top), PointF(right, bottom)};
    scope.Drawn(kelplat::StrokePolyline(scope.Target(), style, ends, 2, false));
    return Ok;
  }
  // The last argument, true, closes the outline, which joins bottom-left back to top-left.
  const PointF corners[4] = {PointF(left, top), PointF(right, top), PointF(right, bottom), PointF(left, bottom)};
  scope.Drawn(kelplat::StrokePolyline(scope.Target(), style, corners, 4, true));
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  if (Usable() != Ok) return initStatus_;
  if (brush == nullptr) return SetStatus(InvalidParameter);
  if (brush->GetType() != BrushTypeSolidColor && brush->GetType() != BrushTypeHatchFill) {
    return SetStatus(NotImplemented);
  }
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  // Zero and negative sizes are passed through unchanged, and FillRect decides what they cover.
  scope.Drawn(kelplat::FillRect(scope.Target(), PaintOf(brush), x, y, width, height));
  return Ok;
}

}  // namespace Gdiplus
