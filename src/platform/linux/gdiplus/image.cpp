// Image: the size, format and status every picture shares.
#include <kelimage/platform/gdiplus.h>

#include <cmath>

namespace Gdiplus {

Image::~Image() { delete[] pixels_; }

UINT Image::GetWidth() { return width_; }
UINT Image::GetHeight() { return height_; }
PixelFormat Image::GetPixelFormat() { return format_; }
REAL Image::GetHorizontalResolution() { return dpiX_; }
REAL Image::GetVerticalResolution() { return dpiY_; }

// Hands back the last failure recorded and resets it to Ok, so a second call returns Ok until
// something fails again.
Status Image::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

// Only failures are recorded, so a later Ok never hides an earlier error; the status is returned
// so callers can return this call directly.
Status Image::SetStatus(Status status) const {
  if (status != Ok) lastStatus_ = status;
  return status;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; on refusal
  // the old resolution stays.
  if (!(xdpi > 0 && ydpi > 0 && std::isfinite(xdpi) && std::isfinite(ydpi))) return SetStatus(InvalidParameter);
  dpiX_ = xdpi;
  dpiY_ = ydpi;
  return Ok;
}

}  // namespace Gdiplus
