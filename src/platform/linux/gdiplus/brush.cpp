// Brushes: a solid colour, or an 8 x 8 hatch of two colours (see hatch_patterns.cpp).
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

// The object is built even before startup; GdiplusNotInitialized is only recorded, and the first
// GetLastStatus call reports it.
Brush::Brush(BrushType type) : type_(type) {
  if (!GdiplusIsStarted()) lastStatus_ = GdiplusNotInitialized;
}

Brush::~Brush() = default;

// This reads and clears the status: it returns the last recorded failure and resets it to Ok, so a
// second call gives Ok unless another call has failed in between.
Status Brush::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

// Only failures are stored, so a later successful call cannot hide an earlier error. The status is
// passed back so callers can write return SetStatus(x). lastStatus_ is assigned inside const
// methods, so it has to be mutable.
Status Brush::SetStatus(Status status) const {
  if (status != Ok) lastStatus_ = status;
  return status;
}

SolidBrush::SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}
SolidBrush::~SolidBrush() = default;

Status SolidBrush::GetColor(Color* color) const {
  if (color == nullptr) return SetStatus(InvalidParameter);
  *color = color_;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

HatchBrush::HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor)
    : Brush(BrushTypeHatchFill), hatchStyle_(hatchStyle), foreColor_(foreColor), backColor_(backColor) {
  // An out-of-range style still gives a usable brush with a horizontal hatch, and InvalidParameter
  // waits for GetLastStatus.
  if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax) {
    hatchStyle_ = HatchStyleHorizontal;
    SetStatus(InvalidParameter);
  }
}

HatchBrush::~HatchBrush() = default;
HatchStyle HatchBrush::GetHatchStyle() const { return hatchStyle_; }

Status HatchBrush::GetForegroundColor(Color* color) const {
  if (color == nullptr) return SetStatus(InvalidParameter);
  *color = foreColor_;
  return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const {
  if (color == nullptr) return SetStatus(InvalidParameter);
  *color = backColor_;
  return Ok;
}

}  // namespace Gdiplus
