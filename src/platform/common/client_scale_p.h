#pragma once
// What the shared window-class code asks of a window shown scaled (KelSetWindowScale,
// KelSetFullscreen). On Linux the platform's own calls already speak client pixels, so each
// answer is "not scaled". On Windows user32 sees the window's real pixels: the paint and client
// DCs hand the host a client-sized memory DC instead, shown scaled when the DC is let go, and the
// CWnd members convert between the host's pixels and the window's (windows/window_scale.cpp).
#include <kelimage/platform/windows.h>

namespace kelplat {

#ifdef _WIN32

// The memory DC holding the scaled window's client pixels; null for a window shown 1 : 1.
HDC ScaledClientDC(HWND hWnd);
// Shows on `windowDC` what changed in those pixels since the window last showed them.
void PresentScaled(HWND hWnd, HDC windowDC);
// The client size in the host's pixels; false for a window shown 1 : 1.
bool ScaledClientSize(HWND hWnd, SIZE* size);
// A point of the window's client area in the window's pixels to the host's, and back; false
// (the point untouched) for a window shown 1 : 1.
bool ScaledToClient(HWND hWnd, POINT* point);
bool ClientToScaled(HWND hWnd, POINT* point);

#else

inline HDC ScaledClientDC(HWND) { return nullptr; }
inline void PresentScaled(HWND, HDC) {}
inline bool ScaledClientSize(HWND, SIZE*) { return false; }
inline bool ScaledToClient(HWND, POINT*) { return false; }
inline bool ClientToScaled(HWND, POINT*) { return false; }

#endif

}  // namespace kelplat
