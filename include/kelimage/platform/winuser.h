#pragma once
// Windows, paint contexts and messages. Windows are top-level SDL2 windows (SDL's offscreen
// driver where there is no display); messages reach the window object's WindowProc.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>
#include <kelimage/platform/winuser_keys.h>
#include <kelimage/platform/winuser_classes.h>

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SETCURSOR 0x0020
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSEHWHEEL 0x020E
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3

// Keystroke flags: the high word of a key message's lParam (the nFlags of the key handlers).
#define KF_EXTENDED 0x0100
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000

// One notch of the wheel; WM_MOUSEWHEEL carries multiples (or parts) of it in HIWORD(wParam).
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(wParam) (static_cast<short>(HIWORD(wParam)))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))

// WM_SETCURSOR: the pointer is in the client area.
#define HTCLIENT 1

// Mouse message flags (wParam): which buttons and keys are down.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// SetWindowPos
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

// TrackMouseEvent
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

// Timers: shorter periods are raised to the minimum.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// MessageBox: buttons, icons, default button, and the results.
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
#define MB_CANCELTRYCONTINUE 0x00000006
#define MB_ICONHAND 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONASTERISK 0x00000040
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_TYPEMASK 0x0000000F
#define MB_ICONMASK 0x000000F0
#define MB_DEFMASK 0x00000F00
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Standard cursors for LoadCursor(nullptr, IDC_...).
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#ifdef UNICODE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

#define LOWORD(l) static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff)
#define HIWORD(l) static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff)
#define GET_X_LPARAM(lp) static_cast<int>(static_cast<short>(LOWORD(lp)))
#define GET_Y_LPARAM(lp) static_cast<int>(static_cast<short>(HIWORD(lp)))
#define MAKELPARAM(l, h) static_cast<LPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16)))
#define MAKEWPARAM(l, h) static_cast<WPARAM>(static_cast<DWORD>((static_cast<WORD>(l)) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16)))

typedef VOID(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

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
// Queues the message; the message loop delivers it, in order, before it looks at new input.
// FALSE for an unknown window; a destroyed window's queued messages are dropped. A null window
// posts to the thread: GetMessage / PeekMessage hand it out (KelRunMessageLoop drops it).
KELPLATFORM_API BOOL PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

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

// Keyboard. GetKeyState: the key as of the key message being handled (high bit: down; low
// bit: toggled, as Caps Lock is); GetAsyncKeyState: the key right now (high bit: down).
// Mouse buttons have keys too (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON).
KELPLATFORM_API SHORT GetKeyState(int nVirtKey);
KELPLATFORM_API SHORT GetAsyncKeyState(int vKey);
// The window that receives the keys: the focused window of this process, else null.
KELPLATFORM_API HWND GetFocus();
// Gives a window the keyboard focus; returns the window that had it.
KELPLATFORM_API HWND SetFocus(HWND hWnd);

// Mouse. A window with the capture receives every mouse message while the pointer is over
// one of its windows or a button pressed over it is still down, outside its client area too.
KELPLATFORM_API HWND SetCapture(HWND hWnd);
KELPLATFORM_API BOOL ReleaseCapture();
KELPLATFORM_API HWND GetCapture();
// TME_LEAVE: WM_MOUSELEAVE once the pointer leaves the client area (at once when it is not
// over it), after which the tracking ends. TME_HOVER: WM_MOUSEHOVER after the pointer rests.
KELPLATFORM_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
KELPLATFORM_API UINT GetDoubleClickTime();
KELPLATFORM_API BOOL ScreenToClient(HWND hWnd, POINT* lpPoint);
KELPLATFORM_API BOOL ClientToScreen(HWND hWnd, POINT* lpPoint);
KELPLATFORM_API BOOL GetCursorPos(POINT* lpPoint);
// Standard cursors only (hInstance null); a null cursor hides the pointer.
KELPLATFORM_API HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
KELPLATFORM_API HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
KELPLATFORM_API HCURSOR SetCursor(HCURSOR hCursor);
KELPLATFORM_API HCURSOR GetCursor();

// Timers. With a window: WM_TIMER (wParam the identifier) goes to it every uElapse
// milliseconds, or the procedure is called when one is given; the same identifier again
// replaces the timer. Without a window the procedure is called and a new identifier returned.
// A timer message is never queued twice: a late timer fires once.
KELPLATFORM_API UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
KELPLATFORM_API BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Title and placement. The window's frame belongs to the desktop: sizes and rectangles here
// are those of the client area (GetWindowRect gives the client area in screen coordinates).
KELPLATFORM_API BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
KELPLATFORM_API BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
KELPLATFORM_API int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
KELPLATFORM_API int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
KELPLATFORM_API int GetWindowTextLengthA(HWND hWnd);
KELPLATFORM_API int GetWindowTextLengthW(HWND hWnd);
KELPLATFORM_API BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
KELPLATFORM_API BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
KELPLATFORM_API BOOL GetWindowRect(HWND hWnd, RECT* lpRect);

// A modal dialog where there is a display; without one the caption and text go to standard
// error and the result is that of the default button (IDOK for MB_OK and MB_OKCANCEL).
KELPLATFORM_API int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
KELPLATFORM_API int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);

#ifdef UNICODE
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define MessageBox MessageBoxW
#define LoadCursor LoadCursorW
#else
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define MessageBox MessageBoxA
#define LoadCursor LoadCursorA
#endif
