#pragma once
// CKelRect: the library's integer rectangle, closed on every side: it holds the points
// (px, py) with X <= px <= X + Width and Y <= py <= Y + Height. Shared edges and corners meet.
//
// Guarantees: every operation is constant time and allocates nothing; edges are computed in
// 64-bit arithmetic, so coordinates near the int limits never overflow.
#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

/// An integer rectangle (X, Y, Width, Height from Gdiplus::Rect) that is closed on every
/// side: it holds the points X <= px <= X + Width, Y <= py <= Y + Height, so rectangles that
/// share only an edge or a corner meet. Sprite placements and dirty rectangles are CKelRects.
/// Results of type int are 1 (yes) or 0 (no).
class KEL_API CKelRect : public Gdiplus::Rect {
 public:
  /// (0, 0, 0, 0): the single point at the origin.
  CKelRect() : Gdiplus::Rect() {}
  /// The given rectangle.
  CKelRect(int x, int y, int width, int height) : Gdiplus::Rect(x, y, width, height) {}
  /// Copies the four fields.
  CKelRect(const CKelRect& other) = default;
  /// Does nothing.
  ~CKelRect() = default;

  /// Copies the four fields.
  CKelRect& operator=(const CKelRect& other) = default;
  /// 1 when all four fields are equal.
  int operator==(const CKelRect& other) const {
    return X == other.X && Y == other.Y && Width == other.Width && Height == other.Height;
  }
  /// 1 when any field differs.
  int operator!=(const CKelRect& other) const { return !(*this == other); }

  /// 1 when the point (x, y) lies in this rectangle, edges included.
  int MyContains(int x, int y) const;
  /// 1 when `rect` lies wholly within this rectangle (equal rectangles contain each other).
  int MyContains(Gdiplus::Rect& rect) const;
  /// Band test: 1 when `rect` crosses this rectangle as an upright bar, from its top edge to its
  /// bottom edge, within its left and right edges.
  int Superpose(Gdiplus::Rect& rect) const;
  /// 1 when the two closed rectangles share at least one point. Changes neither.
  int CheckSuperpose(CKelRect& rect);
  /// Where the two meet, measured from the top-left corner of `rect` (not in surface
  /// coordinates); (0, 0, 0, 0) when they do not meet. Changes neither.
  CKelRect GetSuperpose(CKelRect& rect);
};
