// The drawing object's life and status. Drawing operations live beside it, one file a job.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {

Graphics::Graphics(HDC hdc) : hdc_(hdc) {
  if (!GdiplusIsStarted()) {
    initStatus_ = GdiplusNotInitialized;
  } else if (hdc == nullptr) {
    initStatus_ = OutOfMemory;  // the platform's answer to a null DC
  }
  lastStatus_ = initStatus_;
}

Status Graphics::Usable() const { return SetStatus(initStatus_); }

Graphics::~Graphics() = default;

Status Graphics::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

Status Graphics::SetStatus(Status status) const {
  if (status != Ok) lastStatus_ = status;
  return status;
}

}  // namespace Gdiplus
