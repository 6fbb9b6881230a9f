#pragma once
// Windows, paint contexts and messages. Windows are top-level SDL2 windows (SDL's offscreen
// driver where there is no display); messages reach the window object's WindowProc.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_COMMAND 0x0111
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205

// Mouse message flags (wParam): which buttons and keys are down.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define LOWORD(l) static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff)
#define HIWORD(l) static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff)
#define GET_X_LPARAM(lp) static_cast<int>(static_cast<short>(LOWORD(lp)))
#define GET_Y_LPARAM(lp) static_cast<int>(static_cast<short>(HIWORD(lp)))
#define MAKELPARAM(l, h) static_cast<LPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16)))
#define MAKEWPARAM(l, h) static_cast<WPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16)))

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Delivers the message to the window object's WindowProc before it returns; an unknown, null
// or destroyed window receives nothing and the result is 0.
KELPLATFORM_API LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The device context of a window's client area (null: the screen, which holds no pixels).
// Drawing into a window DC outside a paint shows at once.
KELPLATFORM_API HDC GetDC(HWND hWnd);
KELPLATFORM_API int ReleaseDC(HWND hWnd, HDC hDC);
// The window that was last activated (shown or focused) and still exists, else null.
KELPLATFORM_API HWND GetActiveWindow();

// Painting: BeginPaint validates the window and hands out its DC; EndPaint shows every block
// drawn into that DC since BeginPaint and releases it.
KELPLATFORM_API HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps);
KELPLATFORM_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);
// Marks a part of the client area (null: all of it) as needing a paint; the message loop sends
// WM_PAINT once nothing else is waiting. UpdateWindow sends it at once when something is invalid.
KELPLATFORM_API BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
KELPLATFORM_API BOOL UpdateWindow(HWND hWnd);
KELPLATFORM_API BOOL ShowWindow(HWND hWnd, int cmdShow);
KELPLATFORM_API BOOL DestroyWindow(HWND hWnd);
KELPLATFORM_API BOOL IsWindow(HWND hWnd);
KELPLATFORM_API BOOL GetClientRect(HWND hWnd, RECT* rect);
// Makes the message loop return with the given code.
KELPLATFORM_API void PostQuitMessage(int exitCode);
