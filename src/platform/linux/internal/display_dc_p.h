#pragma once
// DCs that the GDI layer hands out for pixels it does not own: the screen's DC (no pixels) and
// DCs on foreign pixels (a window's client area). The window layer makes its window and paint
// DCs through these, so that the GDI layer needs nothing of windows.
#include <memory>

#include <kelimage/platform/windef.h>

#include "internal/pixel_target_p.h"

namespace kelplat {

// The screen's DC: it holds no pixels and serves only to make sections and memory DCs against.
HDC AddScreenDC();
// A DC that draws on `pixels`; the DC owns the object until it is removed.
HDC AddForeignDC(std::unique_ptr<ForeignPixels> pixels);
// The pixels behind a DC made by AddForeignDC; null for any other DC.
ForeignPixels* FindForeignPixels(HDC dc);
// Removes a screen or foreign DC; false (and nothing removed) for memory DCs and unknown handles.
bool RemoveDisplayDC(HDC dc);

}  // namespace kelplat
