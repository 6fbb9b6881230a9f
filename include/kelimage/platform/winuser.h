#pragma once
// Window messages and their synchronous delivery.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define WM_PAINT 0x000F
#define WM_COMMAND 0x0111
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202

// Delivers the message to the window object's WindowProc before it returns; an unknown or
// null window receives nothing and the result is 0.
KELPLATFORM_API LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
