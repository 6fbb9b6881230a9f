#pragma once
// CKelBrush: a GDI+ hatch brush. Copies share the brush; it is released once.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

class KEL_API CKelBrush {
 public:
  CKelBrush();
  CKelBrush(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor, const Gdiplus::Color& backColor);
  CKelBrush(const CKelBrush& other);
  ~CKelBrush();
  CKelBrush& operator=(const CKelBrush& other);

  void Init(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor, const Gdiplus::Color& backColor);
  Gdiplus::HatchBrush* GetHatchBrush();

 private:
  void Release();

  Gdiplus::HatchBrush* gdiBrush;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::HatchBrush> owner;
};
