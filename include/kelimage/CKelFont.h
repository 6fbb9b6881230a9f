#pragma once
// CKelFont: a GDI+ font from an installed family, size in points. Copies share the font.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

/// A GDI+ font from an installed family, for text sprites (through CKelGraphics::SetNowFont)
/// and CKelGraphics::Draw with text. Make it after CKelGraphics::GdiInit. The host owns it;
/// surfaces and sprites only point to it.
class KEL_API CKelFont {
 public:
  /// No font yet: GetFont() is null and GetSize() 0.
  CKelFont();
  /// Makes the font at once; see Init().
  CKelFont(int size, const wchar_t* familyName, Gdiplus::FontStyle style);
  /// Shares the other font's GDI+ font (not cloned).
  CKelFont(const CKelFont& other);
  /// Releases the GDI+ font if this was its last owner.
  ~CKelFont();
  /// Shares the other font's GDI+ font; lets go of its own.
  CKelFont& operator=(const CKelFont& other);

  /// Replaces the font: size in points (at 96 dpi), an installed family such as L"Arial" or
  /// L"Liberation Sans", and a style. A family the system does not know gives a font whose
  /// GetLastStatus() is FontFamilyNotFound; text drawn with it draws nothing.
  void Init(int size, const wchar_t* familyName, Gdiplus::FontStyle style);
  /// The GDI+ font, owned by this object (null before Init()).
  Gdiplus::Font* GetFont();
  /// The size in points; 0 without a font.
  float GetSize();

 private:
  void Release();

  Gdiplus::Font* gdiFont;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::Font> owner;
};
