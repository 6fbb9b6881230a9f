#pragma once
// CKelFont: a GDI+ font from an installed family, size in points. Copies share the font.
#include <memory>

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
  void Release();

  Gdiplus::Font* gdiFont;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::Font> owner;
};
