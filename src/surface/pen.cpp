// CKelPen: an opaque GDI+ pen. Copies share it; the last owner deletes it.
#include <new>

#include <kelimage/CKelPen.h>

#include "surface/diagnostics_p.h"

CKelPen::CKelPen() : gdiPen(nullptr) {}

CKelPen::CKelPen(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle) : gdiPen(nullptr) {
  Init(red, green, blue, width, dashStyle);
}

CKelPen::CKelPen(const CKelPen& other) = default;
CKelPen::~CKelPen() = default;

// Member-wise: the raw pointer and its shared owner travel together.
CKelPen& CKelPen::operator=(const CKelPen& other) = default;

void CKelPen::Release() {
  owner.reset();
  gdiPen = nullptr;
}

// Each channel is the low 8 bits of its argument; alpha is always 255.
void CKelPen::Init(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle) {
  Release();
  const Gdiplus::Color color(255, static_cast<BYTE>(red & 0xFF), static_cast<BYTE>(green & 0xFF),
                             static_cast<BYTE>(blue & 0xFF));
  gdiPen = kel::MakeLogged([&] { return new Gdiplus::Pen(color, width); },
                           [](Gdiplus::Status status) { kel::LogIfNotStarted("Pen", status); });
  if (gdiPen == nullptr) return;
  owner.reset(gdiPen);
  gdiPen->SetDashStyle(dashStyle);
}

Gdiplus::Pen* CKelPen::GetPen() { return gdiPen; }
