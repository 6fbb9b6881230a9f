#pragma once
// CKelPen: an opaque GDI+ pen (colour, width in world units, dash style).
// Copies share the pen; it is released once, by the last owner.
#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

class KEL_API CKelPen {
 public:
  CKelPen();
  CKelPen(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle);
  CKelPen(const CKelPen& other);
  ~CKelPen();
  CKelPen& operator=(const CKelPen& other);

  void Init(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle);
  Gdiplus::Pen* GetPen();

 private:
  Gdiplus::Pen* gdiPen;
};
