// BitBlt: block copies of 24-bit pixels between the targets of two DCs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/changed_copy_p.h"
#include "gdi/gdi_objects_p.h"

namespace {

struct Block {
  std::int64_t dx, dy, sx, sy, w, h;
};

// Trims the block so that it lies inside both targets. Coordinates are widened to 64 bits so
// that no sum of two ints can overflow.
bool ClipBlock(Block* b, const kelplat::PixelTarget& dst, const kelplat::PixelTarget& src) {
  auto trimStart = [](std::int64_t* a, std::int64_t* other, std::int64_t* extent) {
    if (*a < 0) {
      *extent += *a;
      *other -= *a;
      *a = 0;
    }
  };
  trimStart(&b->dx, &b->sx, &b->w);
  trimStart(&b->sx, &b->dx, &b->w);
  trimStart(&b->dy, &b->sy, &b->h);
  trimStart(&b->sy, &b->dy, &b->h);
  b->w = std::min({b->w, dst.width - b->dx, src.width - b->sx});
  b->h = std::min({b->h, dst.height - b->dy, src.height - b->sy});
  return b->w > 0 && b->h > 0;
}

std::uint8_t* Row(const kelplat::PixelTarget& t, std::int64_t y) { return t.bits + y * t.stride; }

void CopyRows(const Block& b, const kelplat::PixelTarget& dst, const kelplat::PixelTarget& src) {
  const std::size_t bytes = static_cast<std::size_t>(b.w) * 3;
  // Within one buffer, destination row i lands on source row i + (D - S) / stride (D, S the
  // first rows' addresses); walking forwards would overwrite unread rows when that offset is
  // positive, so then walk backwards. memmove handles the overlap inside a row.
  const bool backwards = dst.bits == src.bits && (Row(dst, b.dy) > Row(src, b.sy)) == (dst.stride > 0);
  for (std::int64_t i = 0; i < b.h; ++i) {
    std::int64_t row = backwards ? b.h - 1 - i : i;
    std::memmove(Row(dst, b.dy + row) + b.dx * 3, Row(src, b.sy + row) + b.sx * 3, bytes);
  }
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  kelplat::PixelTarget dst;
  kelplat::PixelTarget src;
  if (rop != SRCCOPY || !kelplat::GetPixelTarget(hdc, &dst) || !kelplat::GetPixelTarget(hdcSrc, &src)) {
    return FALSE;
  }
  Block b{x, y, x1, y1, cx, cy};
  if (!ClipBlock(&b, dst, src)) return TRUE;
  const kelplat::PixelRect block{static_cast<int>(b.dx), static_cast<int>(b.dy), static_cast<int>(b.w),
                                 static_cast<int>(b.h)};
  // A copy within one buffer may overlap itself; it is written plainly and counts as changed.
  if (!dst.reportsChanges || dst.bits == src.bits) {
    CopyRows(b, dst, src);
    kelplat::NotifyDrawn(hdc, block.x, block.y, block.width, block.height);
    return TRUE;
  }
  std::vector<kelplat::PixelRect> changed;
  kelplat::CopyFindingChanges({Row(dst, b.dy) + b.dx * 3, dst.stride}, {Row(src, b.sy) + b.sx * 3, src.stride},
                              block.width, block.height, block.x, block.y, &changed);
  kelplat::NotifyCopied(hdc, block, changed);
  return TRUE;
}
