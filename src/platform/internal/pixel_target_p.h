#pragma once
// What the drawing code needs of a device context: the 24-bit pixels it draws on, and a way
// to say which part was drawn. Shared by the GDI layer (which owns DCs) and the GDI+ drawing.
#include <cstdint>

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
};

// False when the DC has nothing to draw on (null, deleted, or no bitmap selected).
bool GetPixelTarget(HDC dc, PixelTarget* target);

// The rectangle was drawn into the DC's pixels. A window DC presents it when its paint ends,
// or at once outside a paint; a memory DC ignores it.
void NotifyDrawn(HDC dc, int x, int y, int width, int height);

}  // namespace kelplat
