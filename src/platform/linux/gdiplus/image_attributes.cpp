// ImageAttributes: the colour key. Every adjustment category shares one key here, since
// pictures are the only thing drawn with attributes.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

ImageAttributes::ImageAttributes() {
  if (!GdiplusIsStarted()) lastStatus_ = GdiplusNotInitialized;
}

ImageAttributes::~ImageAttributes() = default;

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type) {
  if (type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return lastStatus_ = InvalidParameter;
  keyEnabled_ = true;
  keyLow_ = colorLow;
  keyHigh_ = colorHigh;
  return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type) {
  if (type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return lastStatus_ = InvalidParameter;
  keyEnabled_ = false;
  return Ok;
}

Status ImageAttributes::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

}  // namespace Gdiplus
