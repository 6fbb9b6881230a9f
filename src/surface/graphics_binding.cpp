// CKelGraphics: binding to device contexts and presenting the back buffer to the window.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include <kelimage/CKelGraphics.h>

#include "surface/diagnostics_p.h"

namespace {

std::shared_ptr<Gdiplus::Graphics> MakeGraphics(HDC hdc) {
  Gdiplus::Graphics* made = kel::MakeLogged([hdc] { return new Gdiplus::Graphics(hdc); },
                                            [](Gdiplus::Status status) { kel::LogIfNotStarted("Graphics", status); });
  return std::shared_ptr<Gdiplus::Graphics>(made,
                                            [](Gdiplus::Graphics* g) { delete g; });
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CKelGraphics::ReleaseGraphicsObject() {
  graphicsOwner.reset();
  graphics = nullptr;
}

void CKelGraphics::InitGraphics(HDC hdc) {
  ReleaseGraphicsObject();
  graphicsOwner = MakeGraphics(hdc);
  graphics = graphicsOwner.get();
}

void CKelGraphics::InitGraphics(CPaintDC* target) {
  ReleaseGraphicsObject();
  memDCOwner.reset();
  memDC = nullptr;
  paintDC = target;
  memDCOwner = std::make_shared<CDC>();
  memDC = memDCOwner.get();
  memDC->CreateCompatibleDC(paintDC);
  if (dibSection != nullptr) memDC->SelectObject(dibSection);
  graphicsOwner = MakeGraphics(memDC->GetSafeHdc());
  graphics = graphicsOwner.get();
}

void CKelGraphics::DeleteGraphics() {
  ReleaseGraphicsObject();
  memDCOwner.reset();
  memDC = nullptr;
}

// Each dirty rectangle is presented as the block from (0, 0) to its far corner. A rectangle
// whose far corner lies at or left of / above the origin leaves no block to copy, and a negative
// size would mean a mirrored copy to the platform's BitBlt: such rectangles are skipped.
void CKelGraphics::DrawDC() {
  if (paintDC == nullptr || memDC == nullptr) return;
  for (const CKelRect& r : std::as_const(zangList.rectList)) {
    const std::int64_t right = static_cast<std::int64_t>(r.X) + r.Width;
    const std::int64_t bottom = static_cast<std::int64_t>(r.Y) + r.Height;
    if (right <= 0 || bottom <= 0) continue;
    BitBlt(paintDC->GetSafeHdc(), 0, 0, ClampToInt(right), ClampToInt(bottom), memDC->GetSafeHdc(), 0, 0, SRCCOPY);
  }
}
