// Graphics: the clip rectangle, and Save / Restore of it. The drawing calls narrow their target
// to it (graphics_target_p.h), so every operation keeps to it alike.
#include <algorithm>
#include <cstdint>

#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {
namespace {

// The platform's "infinite" clip: 2^22 pixels either way of the origin. Corners are clamped to
// it, so X + Width never overflows.
constexpr std::int64_t kInfiniteEdge = 4194304;

std::int64_t Clamped(std::int64_t v) { return std::clamp(v, -kInfiniteEdge, kInfiniteEdge); }

// [x0, x1) x [y0, y1) with the corners clamped; empty (at x0, y0) when either extent is not positive.
Rect FromEdges(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  x0 = Clamped(x0);
  y0 = Clamped(y0);
  x1 = std::max(x0, Clamped(x1));
  y1 = std::max(y0, Clamped(y1));
  if (x1 == x0 || y1 == y0) x1 = x0, y1 = y0;
  return Rect(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
}

Rect Normalised(const Rect& r) {
  return FromEdges(r.X, r.Y, std::int64_t(r.X) + std::max(0, r.Width), std::int64_t(r.Y) + std::max(0, r.Height));
}

Rect Intersection(const Rect& a, const Rect& b) {
  return FromEdges(std::max(a.X, b.X), std::max(a.Y, b.Y),
                   std::min(std::int64_t(a.X) + a.Width, std::int64_t(b.X) + b.Width),
                   std::min(std::int64_t(a.Y) + a.Height, std::int64_t(b.Y) + b.Height));
}

}  // namespace

Status Graphics::SetClip(const Rect& rect, CombineMode combineMode) {
  if (Usable() != Ok) return initStatus_;
  const Rect wanted = Normalised(rect);
  switch (combineMode) {
    case CombineModeReplace: clip_.rect = wanted; break;
    case CombineModeIntersect: clip_.rect = clip_.clipped ? Intersection(clip_.rect, wanted) : wanted; break;
    default: return SetStatus(NotImplemented);
  }
  clip_.clipped = true;
  return Ok;
}

Status Graphics::ResetClip() {
  if (Usable() != Ok) return initStatus_;
  clip_ = ClipState();
  return Ok;
}

Status Graphics::GetClipBounds(Rect* rect) const {
  if (Usable() != Ok) return initStatus_;
  if (rect == nullptr) return SetStatus(InvalidParameter);
  const INT edge = INT(kInfiniteEdge);
  *rect = clip_.clipped ? clip_.rect : Rect(-edge, -edge, 2 * edge, 2 * edge);
  return Ok;
}

BOOL Graphics::IsClipEmpty() const {
  return clip_.clipped && (clip_.rect.Width == 0 || clip_.rect.Height == 0) ? TRUE : FALSE;
}

GraphicsState Graphics::Save() const {
  const GraphicsState state = nextState_++;
  saved_.emplace_back(state, clip_);
  return state;
}

Status Graphics::Restore(GraphicsState state) {
  const auto found = std::find_if(saved_.begin(), saved_.end(), [state](const auto& s) { return s.first == state; });
  if (found == saved_.end()) return Ok;
  clip_ = found->second;
  saved_.erase(found, saved_.end());
  return Ok;
}

}  // namespace Gdiplus
