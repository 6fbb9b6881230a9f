#pragma once
// What the GDI layer needs of windows: a window's 24-bit client pixels, and showing a block of
// them (at once, or when the paint that drew it ends).
#include <kelimage/platform/windef.h>

#include "internal/pixel_target_p.h"

namespace kelplat {

bool WindowClientTarget(HWND window, PixelTarget* target);
// The block was drawn into the client pixels through a DC; `painting` DCs show it at EndPaint.
void WindowClientDrawn(HWND window, bool painting, int x, int y, int width, int height);

}  // namespace kelplat
