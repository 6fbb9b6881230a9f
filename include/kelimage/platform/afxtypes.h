/*
 * Adds constructors, arithmetic and rectangle geometry to POINT, SIZE and RECT while keeping their
 * layout, so each object can be passed wherever the plain record is expected. Point minus point
 * gives a CSize, and point plus size moves the point. Every CRect operation goes through SetRect.
 */
#pragma once
// The class library's value types: CPoint, CSize and CRect, each the platform's record with
// members. Header-only; included by afxwin.h.
#include <utility>

#include <kelimage/platform/windows.h>
#include <kelimage/platform/afxmsgmap.h>

class CSize : public SIZE {
 public:
  CSize() {
    cx = 0;
    cy = 0;
  }
  CSize(int initCX, int initCY) {
    cx = initCX;
    cy = initCY;
  }
  CSize(SIZE size) : SIZE(size) {}
  bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(SIZE other) const { return !(*this == other); }
  CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
  CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
};

class CPoint : public POINT {
 public:
  CPoint() {
    x = 0;
    y = 0;
  }
  CPoint(int initX, int initY) {
    x = initX;
    y = initY;
  }
  CPoint(POINT point) : POINT(point) {}
  // A point packed in an lParam: x in the low word, y in the high word, both signed.
  explicit CPoint(LPARAM packed) {
    // The casts to short keep negative coordinates: a low word of 0xFFFF gives x = -1, not 65535.
    x = static_cast<short>(LOWORD(packed));
    y = static_cast<short>(HIWORD(packed));
  }
  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  bool operator==(POINT other) const { return x == other.x && y == other.y; }
  bool operator!=(POINT other) const { return !(*this == other); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is an offset, hence a CSize: (5,7) - (2,3) gives (3,4).
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};

// A rectangle: left and top inside, right and bottom outside, as the platform's RECT.
class CRect : public RECT {
 public:
  CRect() { SetRect(0, 0, 0, 0); }
  CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
  CRect(const RECT& rect) : RECT(rect) {}
  CRect(POINT topLeft, SIZE size) { SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy); }
  CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division truncates toward zero: left 0 and right 5 give x = 2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // A zero or negative extent counts, so a rectangle with left greater than right is empty;
  // IsRectNull instead requires all four edges to be zero.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Right and bottom are excluded: in (0,0,10,10), point (9,5) is inside and (10,5) is outside.
  bool PtInRect(POINT point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }
  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy) { SetRect(left + dx, top + dy, right + dx, bottom + dy); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  // A positive dx widens both sides: InflateRect(2,1) on (5,5,10,10) gives (3,4,12,11), four wider
  // and two taller.
  void InflateRect(int dx, int dy) { SetRect(left - dx, top - dy, right + dx, bottom + dy); }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  // Width and height are kept: moving (2,3,12,8) to (0,0) offsets by (-2,-3), giving (0,0,10,5).
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // The overlap of two rectangles; an empty result is set to all zeros, as on the platform.
  bool IntersectRect(const RECT& a, const RECT& b) {
    // Takes the larger left and top and the smaller right and bottom: (0,0,10,10) with (5,5,20,20)
    // gives (5,5,10,10), while disjoint inputs return false.
    SetRect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
            a.bottom < b.bottom ? a.bottom : b.bottom);
    if (IsRectEmpty()) SetRectEmpty();
    return !IsRectEmpty();
  }
  bool operator==(const RECT& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool operator!=(const RECT& o) const { return !(*this == o); }
  // Lets a CRect be handed directly to calls taking a RECT pointer, such as GetClientRect(rect).
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }
};
