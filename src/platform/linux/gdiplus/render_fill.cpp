#include "render_fill_p.h"

#include <cstddef>
#include <cstring>

#include "hatch_patterns_p.h"

namespace kelplat {
using Gdiplus::ARGB;

namespace {

constexpr int kRowPeriod = 8;  // cells repeat every 8 rows
const std::uint8_t kSolidCell[kRowPeriod] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

std::uint8_t* RowAt(const PixelTarget& target, int row) {
  return target.bits + static_cast<std::ptrdiff_t>(row) * target.stride;
}

// OVER of one premultiplied colour (s <= a per channel) on a target byte d, tabulated:
//   d' = s + round(d · (255 − a) / 255),  round(v / 255) = (t + (t >> 8)) >> 8 with t = v + 128,
// which is how pixman's combiner rounds, so the tables reproduce its results bit for bit.
// s + round(d · (255 − a) / 255) <= a + (255 − a): no channel saturates.
struct BlendTables {
  std::uint8_t channel[3][256];  // blue, green, red: a pixel's byte order
  bool leavesTarget = false;     // alpha 0: every byte maps to itself
};

void BuildTables(std::uint32_t premultiplied, BlendTables* tables) {
  const unsigned inverse = 255 - (premultiplied >> 24);
  tables->leavesTarget = premultiplied == 0;
  for (int c = 0; c < 3; ++c) {
    const unsigned s = (premultiplied >> (8 * c)) & 0xFF;
    for (unsigned d = 0; d < 256; ++d) {
      const unsigned t = d * inverse + 128;
      tables->channel[c][d] = static_cast<std::uint8_t>(s + ((t + (t >> 8)) >> 8));
    }
  }
}

// One row of the box: pixel x takes the tables of its column in the cell (x mod 8); each of
// the eight columns is walked on its own, so a column whose colour leaves the target costs nothing.
void BlendRow(std::uint8_t* row, int x0, int x1, const BlendTables* const byColumn[kRowPeriod]) {
  for (int column = 0; column < kRowPeriod; ++column) {
    const BlendTables* tables = byColumn[column];
    if (tables->leavesTarget) continue;
    const int first = x0 + ((column - x0) & (kRowPeriod - 1));
    const std::uint8_t* blue = tables->channel[0];
    const std::uint8_t* green = tables->channel[1];
    const std::uint8_t* red = tables->channel[2];
    for (int x = first; x < x1; x += kRowPeriod) {
      std::uint8_t* p = row + x * 3;
      p[0] = blue[p[0]];
      p[1] = green[p[1]];
      p[2] = red[p[2]];
    }
  }
}

// An opaque paint does not depend on the target: the first 8 rows are composited and copied down.
void FillOpaque(const PixelTarget& target, const FillPaint& paint, const PixelBox& box) {
  pixman_image_t* source = CreateCellSource(paint.cell, paint.fore, paint.back);
  if (source == nullptr) return;
  PixelBox band = box;
  if (band.Height() > kRowPeriod) band.y1 = box.y0 + kRowPeriod;
  CompositeOver(target, source, 0, 0, nullptr, band);
  pixman_image_unref(source);
  const std::size_t rowBytes = static_cast<std::size_t>(box.Width()) * 3;
  for (int row = band.y1; row < box.y1; ++row) {
    std::memcpy(RowAt(target, row) + box.x0 * 3, RowAt(target, row - kRowPeriod) + box.x0 * 3, rowBytes);
  }
}

}  // namespace

FillPaint PaintOfHatch(Gdiplus::HatchStyle style, ARGB fore, ARGB back) {
  FillPaint paint;
  paint.cell = HatchCell(style);
  paint.fore = fore;
  paint.back = back;
  return paint;
}

FillPaint PaintOfSolid(ARGB color) {
  FillPaint paint;
  paint.cell = kSolidCell;
  paint.fore = color;
  paint.back = color;
  return paint;
}

void BlendCellOver(const PixelTarget& target, const std::uint8_t* cell, std::uint32_t forePremultiplied,
                   std::uint32_t backPremultiplied, const PixelBox& box) {
  if (box.Empty() || target.bits == nullptr) return;
  BlendTables fore, back;
  BuildTables(forePremultiplied, &fore);
  BuildTables(backPremultiplied, &back);
  for (int row = box.y0; row < box.y1; ++row) {
    const BlendTables* byColumn[kRowPeriod];
    for (int column = 0; column < kRowPeriod; ++column) {
      byColumn[column] = ((cell[row & 7] >> (7 - column)) & 1) ? &fore : &back;
    }
    BlendRow(RowAt(target, row), box.x0, box.x1, byColumn);
  }
}

PixelBox FillRect(const PixelTarget& target, const FillPaint& paint, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || paint.cell == nullptr) return PixelBox();
  const PixelBox box = BoxOnTarget(target, x, y, static_cast<double>(x) + width, static_cast<double>(y) + height);
  if (box.Empty()) return box;
  if ((paint.fore >> 24) == 255 && (paint.back >> 24) == 255) {
    FillOpaque(target, paint, box);
  } else {
    BlendCellOver(target, paint.cell, Premultiplied(paint.fore), Premultiplied(paint.back), box);
  }
  return box;
}

}  // namespace kelplat
