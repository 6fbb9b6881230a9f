#pragma once
// The Win32 window procedure's side of scaled windows (window_scale.cpp): the host's handlers
// get the client size in its pixels, and a window's scaling ends with the window.
#include <windows.h>

namespace kelplat {

// The message's lParam as the host sees it: WM_SIZE's client size in the host's pixels;
// unchanged for a window shown 1 : 1 and other messages. (Mouse messages are mapped as the
// queue hands them out, window_scale.cpp.)
LPARAM ScaledMessageLParam(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Copies what a scaled window shows, one client pixel each (KelReadWindowPixels); false for a
// window shown 1 : 1.
bool ReadScaledPixels(HWND hWnd, BYTE* bgr, int stride);

// Drops the window's scaling (WM_NCDESTROY).
void ForgetScaledWindow(HWND hWnd);

// Whether the window was made through CWnd (cwnd.cpp): only those map their messages.
bool IsObjectWindowHandle(HWND hWnd);

}  // namespace kelplat
