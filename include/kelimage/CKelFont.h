#pragma once
// CKelFont: a GDI+ font from an installed family, size in points. Copies share the font.
#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

class KEL_API CKelFont {
 public:
  CKelFont();
  CKelFont(int size, const wchar_t* familyName, Gdiplus::FontStyle style);
  CKelFont(const CKelFont& other);
  ~CKelFont();
  CKelFont& operator=(const CKelFont& other);

  void Init(int size, const wchar_t* familyName, Gdiplus::FontStyle style);
  Gdiplus::Font* GetFont();
  float GetSize();

 private:
  Gdiplus::Font* gdiFont;
};
