#pragma once
// Copying a block of 24-bit rows while finding what it changed: a window shown on screen gets
// the same block copied into it frame after frame, mostly unchanged, and only the changed part
// needs to reach the screen.
#include <cstdint>
#include <vector>

#include "internal/pixel_target_p.h"

namespace kelplat {

// Rows of one block: `width` pixels (3 bytes each) on `height` rows, `stride` bytes apart.
struct RowBlock {
  std::uint8_t* bits;
  std::int64_t stride;
};

// Copies `width` x `height` pixels from `src` to `dst` (which must not overlap) and appends to
// `changed` rectangles that together cover every pixel whose bytes were different before the copy,
// offset by (originX, originY). They may cover some unchanged pixels too, and may overlap.
// Writes only the bytes that differ; the destination ends up exactly as a plain copy leaves it.
void CopyFindingChanges(RowBlock dst, RowBlock src, int width, int height, int originX, int originY,
                        std::vector<PixelRect>* changed);

}  // namespace kelplat
