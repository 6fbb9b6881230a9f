// CKelBrush: a GDI+ hatch brush. Copies share it; the last owner deletes it.
#include <new>

#include <kelimage/CKelBrush.h>

#include "surface/diagnostics_p.h"

CKelBrush::CKelBrush() : gdiBrush(nullptr) {}

CKelBrush::CKelBrush(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor,
                     const Gdiplus::Color& backColor)
    : gdiBrush(nullptr) {
  Init(hatchStyle, foreColor, backColor);
}

CKelBrush::CKelBrush(const CKelBrush& other) = default;
CKelBrush::~CKelBrush() = default;

// Member-wise: the raw pointer and its shared owner travel together.
CKelBrush& CKelBrush::operator=(const CKelBrush& other) = default;

void CKelBrush::Release() {
  owner.reset();
  gdiBrush = nullptr;
}

void CKelBrush::Init(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor,
                     const Gdiplus::Color& backColor) {
  Release();
  gdiBrush = kel::MakeLogged([&] { return new Gdiplus::HatchBrush(hatchStyle, foreColor, backColor); },
                             [](Gdiplus::Status status) { kel::LogIfNotStarted("HatchBrush", status); });
  if (gdiBrush != nullptr) owner.reset(gdiBrush);
}

Gdiplus::HatchBrush* CKelBrush::GetHatchBrush() { return gdiBrush; }
