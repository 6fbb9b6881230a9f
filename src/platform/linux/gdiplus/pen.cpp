// Pen: colour, width in world units (pixels without a transformation) and dash style.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

// The width is kept as given; a pen made before startup still holds its values but reports
// GdiplusNotInitialized.
Pen::Pen(const Color& color, REAL width) : color_(color), width_(width) {
  if (!GdiplusIsStarted()) lastStatus_ = GdiplusNotInitialized;
}

Pen::~Pen() = default;

Status Pen::SetDashStyle(DashStyle dashStyle) {
  // A style outside Solid..Custom is recorded as InvalidParameter and leaves the current style
  // unchanged.
  if (dashStyle < DashStyleSolid || dashStyle > DashStyleCustom) return lastStatus_ = InvalidParameter;
  dashStyle_ = dashStyle;
  return Ok;
}

DashStyle Pen::GetDashStyle() const { return dashStyle_; }
REAL Pen::GetWidth() const { return width_; }

Status Pen::GetColor(Color* color) const {
  // A null output records InvalidParameter, which GetLastStatus then reports.
  if (color == nullptr) return lastStatus_ = InvalidParameter;
  *color = color_;
  return Ok;
}

// Reading the status clears it, as Image does.
Status Pen::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

}  // namespace Gdiplus
