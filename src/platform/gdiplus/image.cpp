// Image: the size, format and status every picture shares.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

Image::~Image() { delete[] pixels_; }

UINT Image::GetWidth() { return width_; }
UINT Image::GetHeight() { return height_; }
PixelFormat Image::GetPixelFormat() { return format_; }

Status Image::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

Status Image::SetStatus(Status status) const {
  if (status != Ok) lastStatus_ = status;
  return status;
}

}  // namespace Gdiplus
