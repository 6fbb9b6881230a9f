#pragma once
// The 8 x 8 cells of the hatch styles. Row 0 is the top row; bit 7 of a row is its leftmost
// pixel; a set bit takes the foreground colour. Cells repeat from the target's origin, so
// pixel (x, y) is foreground when bit (7 - x mod 8) of row (y mod 8) is set.
#include <cstdint>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace kelplat {

// The cell of a style; styles outside the range give the horizontal cell.
const std::uint8_t* HatchCell(Gdiplus::HatchStyle style);

inline bool HatchIsFore(Gdiplus::HatchStyle style, int x, int y) {
  return (HatchCell(style)[y & 7] >> (7 - (x & 7))) & 1;
}

}  // namespace kelplat
