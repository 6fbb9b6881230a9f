#pragma once
// CKelPen: an opaque GDI+ pen (colour, width in world units, dash style).
// Copies share the pen; it is released once, by the last owner.
#include <memory>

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
  void Release();

  Gdiplus::Pen* gdiPen;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::Pen> owner;
};
