#pragma once
// What the drawing code needs of a device context: the 24-bit pixels it draws on, and a way
// to say which part was drawn. Shared by the GDI layer (which owns DCs), the GDI+ drawing and
// the window layer (whose windows lend their client pixels to window DCs).
#include <cstdint>
#include <vector>

#include <kelimage/platform/windef.h>

namespace kelplat {

// The DIB section selected into a memory DC, or a window's client pixels.
// Bytes blue, green, red; `bits` is the top row; `stride` bytes from one row to the next
// (negative for a bottom-up DIB section, whose top row is the last in memory).
struct PixelTarget {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  // Block copies into these pixels compare before they write and report only the parts whose
  // pixels took new values: a window then sends only those to the screen.
  bool reportsChanges = false;
  // The pixels [clipX0, clipX1) x [clipY0, clipY1) that GDI+ drawing may touch (a drawing
  // object's clip); the whole target unless narrowed. GDI's block copies do not read it.
  int clipX0 = 0;
  int clipY0 = 0;
  int clipX1 = INT32_MAX;
  int clipY1 = INT32_MAX;
};

// The pixels [x, x + width) x [y, y + height).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// False when the DC has nothing to draw on (null, deleted, or no bitmap selected).
bool GetPixelTarget(HDC dc, PixelTarget* target);

// The rectangle was drawn into the DC's pixels, and any of them may have changed. A window DC
// presents it when its paint ends, or at once outside a paint; a memory DC ignores it.
void NotifyDrawn(HDC dc, int x, int y, int width, int height);

// A block copy into a target that reports changes: `block` was written, and only the pixels
// inside `changed` (rectangles that may overlap) differ from what was there before.
void NotifyCopied(HDC dc, const PixelRect& block, const std::vector<PixelRect>& changed);

// Pixels that a DC draws on without owning them: a window's client area. The GDI layer holds
// one for the DC's life, asks it for the pixels on every drawing call and tells it what was
// drawn; what the owner then does with it (showing it now or when a paint ends) is its own.
class ForeignPixels {
 public:
  virtual ~ForeignPixels() = default;
  // False when there is nothing to draw on (the owner is gone or has no area).
  virtual bool Target(PixelTarget* target) = 0;
  // `block` was drawn; only the pixels inside `changed` (count rectangles) took new values.
  virtual void Drawn(const PixelRect& block, const PixelRect* changed, int count) = 0;
};

}  // namespace kelplat
