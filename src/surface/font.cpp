// CKelFont: a GDI+ font on an installed family, size in points. Copies share it; the last
// owner deletes it. A family the system does not know leaves a font that holds no face: its
// last status says FontFamilyNotFound and text drawn with it draws nothing.
#include <new>

#include <kelimage/CKelFont.h>

#include "surface/diagnostics_p.h"

CKelFont::CKelFont() : gdiFont(nullptr) {}

CKelFont::CKelFont(int size, const wchar_t* familyName, Gdiplus::FontStyle style) : gdiFont(nullptr) {
  Init(size, familyName, style);
}

CKelFont::CKelFont(const CKelFont& other) = default;
CKelFont::~CKelFont() = default;

// Member-wise: the raw pointer and its shared owner travel together.
CKelFont& CKelFont::operator=(const CKelFont& other) = default;

void CKelFont::Release() {
  owner.reset();
  gdiFont = nullptr;
}

void CKelFont::Init(int size, const wchar_t* familyName, Gdiplus::FontStyle style) {
  Release();
  // The family is the library's own object: its status can be read without taking it from
  // the host, and it says why the font holds no face (one line, not one for the font too).
  const Gdiplus::FontFamily family(familyName);
  kel::LogIfFamilyNotLoaded(family, familyName);
  gdiFont = new Gdiplus::Font(&family, static_cast<float>(size), style, Gdiplus::UnitPoint);
  if (gdiFont != nullptr) owner.reset(gdiFont);
}

Gdiplus::Font* CKelFont::GetFont() { return gdiFont; }

// 0 for a font object that was never made.
float CKelFont::GetSize() { return gdiFont != nullptr ? gdiFont->GetSize() : 0.0f; }
