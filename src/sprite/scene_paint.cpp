// Painting one scene sprite, whole or a piece of a picture, through the surface's blits, colour
// fill and GDI+ drawing.
#include "sprite/scene_paint_p.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <kelimage/CKelBrush.h>
#include <kelimage/CKelColor.h>

namespace kel {
namespace {

// a + b when it fits in an int. A piece whose corner lies beyond the int range lies beyond
// every surface and every picture too, so it is skipped rather than wrapped.
bool SumFits(int a, int b, int& sum) {
  // Widened to 64 bits so the sum cannot wrap: with a = INT_MAX and b = 1, wide is 2^31, the test
  // fails and `sum` is left as it was.
  const std::int64_t wide = static_cast<std::int64_t>(a) + b;
  if (wide < INT_MIN || wide > INT_MAX) return false;
  sum = static_cast<int>(wide);
  return true;
}

// Clamps instead of refusing, so an end point past the int range stops at the limit: x = INT_MAX -
// 5 with w = 10 gives INT_MAX.
int SaturatedSum(int a, int b) {
  const std::int64_t wide = static_cast<std::int64_t>(a) + b;
  return wide > INT_MAX ? INT_MAX : (wide < INT_MIN ? INT_MIN : static_cast<int>(wide));
}

// Pen comes before brush, and brush before colour. A pen draws the box outline when Box is
// non-zero, otherwise a line from (x, y) to (x + w, y + h). A sprite with none of the three draws
// nothing.
void PaintShape(CKelGraphics& g, CKelSprite* sprite) {
  const int x = sprite->GetPenX();
  const int y = sprite->GetPenY();
  const int w = sprite->GetPenWidth();
  const int h = sprite->GetPenHeight();
  if (CKelPen* pen = sprite->GetPen()) {
    if (sprite->GetBox() != 0) {
      g.DrawRectangle(pen, x, y, w, h);
    } else {
      g.DrawLine(pen, x, y, SaturatedSum(x, w), SaturatedSum(y, h));
    }
  } else if (CKelBrush* brush = sprite->GetBrush()) {
    g.FillRectangle(brush, x, y, w, h);
  } else if (CKelColor* color = sprite->GetColor()) {
    g.FillRectangle(x, y, w, h, color->GetR(), color->GetG(), color->GetB());
  }
}

// The fill's shape (x, y, w, h as FillRectangle takes them) cut to the piece (x, y, w, h), in
// 64 bits: both may reach the int limits.
void PaintFillPiece(CKelGraphics& g, CKelSprite* sprite, CKelColor& color, int x, int y, int w, int h) {
  // Intersection of two half-open spans per axis. For example, the piece 10..30 (x 10, w 20)
  // against the shape 25..125 (pen x 25, width 100) gives left 25 and right 30, a fill 5 wide.
  const std::int64_t left = std::max<std::int64_t>(x, sprite->GetPenX());
  const std::int64_t top = std::max<std::int64_t>(y, sprite->GetPenY());
  const std::int64_t right = std::min(static_cast<std::int64_t>(x) + w,
                                      static_cast<std::int64_t>(sprite->GetPenX()) + sprite->GetPenWidth());
  const std::int64_t bottom = std::min(static_cast<std::int64_t>(y) + h,
                                       static_cast<std::int64_t>(sprite->GetPenY()) + sprite->GetPenHeight());
  // Disjoint or touching spans leave nothing to fill.
  if (right <= left || bottom <= top) return;
  g.FillRectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top), color.GetR(), color.GetG(), color.GetB());
}

}  // namespace

void PaintPicturePiece(CKelGraphics& g, CKelTga* tga, CKelBitmap* bitmap, unsigned char alpha, int x, int y, int srcX,
                       int srcY, int w, int h) {
  if (tga != nullptr) {
    // Alpha 255 takes the overload without alpha; any other value blends with it. When a TGA is
    // given, the bitmap is not looked at.
    if (alpha == 255) {
      g.Draw(tga, x, y, srcX, srcY, w, h);
    } else {
      g.Draw(tga, x, y, srcX, srcY, w, h, alpha);
    }
    return;
  }
  if (alpha == 255) {
    g.Draw(bitmap, x, y, srcX, srcY, w, h);
  } else {
    g.Draw(bitmap, x, y, srcX, srcY, w, h, alpha);
  }
}

void PaintImagePiece(CKelGraphics& g, CKelSprite* sprite, int x, int y, int srcX, int srcY, int w, int h) {
  PaintPicturePiece(g, sprite->GetTga(), sprite->GetBitmap(), sprite->GetAlpha(), x, y, srcX, srcY, w, h);
}

void PaintPieceUnder(CKelGraphics& g, CKelSprite* sprite, const CKelRect& placement, const CKelRect& dirty) {
  CKelRect tested = placement, area = dirty;
  // The tests run on copies, so the const arguments are untouched.
  if (area.CheckSuperpose(tested) != 1) return;
  const CKelRect overlap = area.GetSuperpose(tested);
  if (overlap.Width <= 0 || overlap.Height <= 0) return;
  int x = 0, y = 0, srcX = 0, srcY = 0;
  // The overlap is an offset from the sprite's corner. With the placement at (100, 50) and an
  // overlap at (8, 4), the piece lands at (108, 54).
  if (!SumFits(placement.X, overlap.X, x) || !SumFits(placement.Y, overlap.Y, y)) return;
  // A fill reads no source, so it is painted before the source corner is computed and cannot be
  // skipped for a source overflow.
  if (CKelColor* color = sprite->GetColor()) {
    PaintFillPiece(g, sprite, *color, x, y, overlap.Width, overlap.Height);
    return;
  }
  // The source corner moves by the same offset as the destination.
  if (!SumFits(sprite->GetSrcX(), overlap.X, srcX) || !SumFits(sprite->GetSrcY(), overlap.Y, srcY)) return;
  PaintImagePiece(g, sprite, x, y, srcX, srcY, overlap.Width, overlap.Height);
}

// Font comes first, then the pen, brush or colour shapes, then the picture.
void PaintWhole(CKelGraphics& g, CKelSprite* sprite) {
  if (CKelFont* font = sprite->GetFont()) {
    g.Draw(sprite->GetStringW(), sprite->GetX(), sprite->GetY(), sprite->GetWidth(), sprite->GetHeight(), font,
           sprite->GetSolidBrush(), sprite->GetStringAlignment());
  } else if (sprite->GetPen() != nullptr || sprite->GetBrush() != nullptr || sprite->GetColor() != nullptr) {
    PaintShape(g, sprite);
  } else if (sprite->GetTga() != nullptr || sprite->GetBitmap() != nullptr) {
    PaintImagePiece(g, sprite, sprite->GetX(), sprite->GetY(), sprite->GetSrcX(), sprite->GetSrcY(),
                    sprite->GetWidth(), sprite->GetHeight());
  }
}

}  // namespace kel
