#pragma once
// One drawing call's hold on its DC's pixels: the target while the call draws, and the
// notice of what it drew when the call ends.
#include <algorithm>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

#include "render_p.h"

namespace kelplat {

class TargetScope {
 public:
  explicit TargetScope(HDC dc) : dc_(dc), ok_(dc != nullptr && GetPixelTarget(dc, &target_)) {}
  ~TargetScope() {
    if (ok_ && !drawn_.Empty()) NotifyDrawn(dc_, drawn_.x0, drawn_.y0, drawn_.Width(), drawn_.Height());
  }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

  bool Ok() const { return ok_; }
  // A DC without pixels (deleted, or no bitmap selected) cannot be drawn on.
  Gdiplus::Status Failure() const { return Gdiplus::InvalidParameter; }
  const PixelTarget& Target() const { return target_; }
  void Drawn(const PixelBox& box) {
    if (box.Empty()) return;
    if (drawn_.Empty()) {
      drawn_ = box;
    } else {
      drawn_ = {std::min(drawn_.x0, box.x0), std::min(drawn_.y0, box.y0), std::max(drawn_.x1, box.x1),
                std::max(drawn_.y1, box.y1)};
    }
  }

 private:
  HDC dc_;
  PixelTarget target_;
  bool ok_;
  PixelBox drawn_;
};

}  // namespace kelplat
