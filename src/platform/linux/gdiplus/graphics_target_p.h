#pragma once
// One drawing call's hold on its DC's pixels: the target (narrowed to the drawing object's
// clip) while the call draws, and the notice of what it drew when the call ends.
#include <algorithm>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

#include "render_p.h"

namespace kelplat {

class TargetScope {
 public:
  // `clip`: the pixels the call may touch, or null for the whole target.
  TargetScope(HDC dc, const Gdiplus::Rect* clip) : dc_(dc), ok_(dc != nullptr && GetPixelTarget(dc, &target_)) {
    if (clip == nullptr) return;
    target_.clipX0 = clip->X;
    target_.clipY0 = clip->Y;
    target_.clipX1 = clip->X + clip->Width;
    target_.clipY1 = clip->Y + clip->Height;
  }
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
