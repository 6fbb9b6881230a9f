// Font: a family, an em size in a unit (points at 96 dpi by default) and a style.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : size_(emSize), style_(style), unit_(unit) {
  if (!GdiplusIsStarted()) {
    lastStatus_ = GdiplusNotInitialized;
  } else if (family == nullptr || !(emSize > 0.0f) || unit == UnitDisplay || unit < UnitWorld ||
             unit > UnitMillimeter) {
    lastStatus_ = InvalidParameter;
  } else if (!family->IsAvailable()) {
    lastStatus_ = FontFamilyNotFound;
  } else {
    family_ = family->family_;
  }
}

Font::~Font() = default;

REAL Font::GetSize() const { return size_; }
INT Font::GetStyle() const { return style_; }
Unit Font::GetUnit() const { return unit_; }
BOOL Font::IsAvailable() const { return family_.empty() ? FALSE : TRUE; }

Status Font::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

}  // namespace Gdiplus
