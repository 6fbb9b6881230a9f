#pragma once
// CKelRect: the library's integer rectangle, closed on every side: it holds the points
// (px, py) with X <= px <= X + Width and Y <= py <= Y + Height. Shared edges and corners meet.
//
// Guarantees: every operation is constant time and allocates nothing; edges are computed in
// 64-bit arithmetic, so coordinates near the int limits never overflow.
#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

class KEL_API CKelRect : public Gdiplus::Rect {
 public:
  CKelRect();
  CKelRect(int x, int y, int width, int height);
  CKelRect(const CKelRect& other);
  ~CKelRect();

  CKelRect& operator=(const CKelRect& other);
  int operator==(const CKelRect& other) const;
  int operator!=(const CKelRect& other) const;

  int MyContains(int x, int y) const;
  int MyContains(Gdiplus::Rect& rect) const;
  int Superpose(Gdiplus::Rect& rect) const;
  int CheckSuperpose(CKelRect& rect);
  CKelRect GetSuperpose(CKelRect& rect);
};
