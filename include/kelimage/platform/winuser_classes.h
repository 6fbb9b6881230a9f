#pragma once
// Window classes, window procedures and the classic message loop: what a program written the
// platform's way calls (RegisterClassEx, CreateWindowEx, GetMessage / PeekMessage,
// TranslateMessage, DispatchMessage, DefWindowProc). Windows made here and CWnd windows share
// one window table and one loop. The values are the platform's.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define WM_NULL 0x0000
#define WM_MOVE 0x0003
#define WM_ACTIVATE 0x0006
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_GETMINMAXINFO 0x0024
#define WM_DISPLAYCHANGE 0x007E
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_SYSCOMMAND 0x0112
#define WM_KEYFIRST 0x0100
#define WM_KEYLAST 0x0109
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSELAST 0x020E
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE: LOWORD(wParam).
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE: wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// PeekMessage.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Get/SetWindowLongPtr; non-negative offsets address the cbWndExtra bytes.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_USERDATA GWLP_USERDATA
#define GWL_ID GWLP_ID

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_SIZEBOX WS_THICKFRAME
#define WS_TILED WS_OVERLAPPED
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)

#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// More ShowWindow commands; every showing one shows and activates here.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// System colours: a class background of (HBRUSH)(COLOR_x + 1) erases with that colour.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_APPWORKSPACE 12
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNTEXT 18

// Button notification in HIWORD(wParam) of WM_COMMAND; the same value as a menu command's 0.
#define BN_CLICKED 0

#define IDI_APPLICATION MAKEINTRESOURCE(32512)

#define MAKEINTATOM(i) (reinterpret_cast<LPTSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(r)) >> 16) == 0)

typedef WORD ATOM;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HMENU__;
typedef HMENU__* HMENU;
typedef HINSTANCE HMODULE;
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// What WM_NCCREATE and WM_CREATE carry in lParam; lpCreateParams is CreateWindowEx's last argument.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCTA;
typedef CREATESTRUCTW* LPCREATESTRUCTW;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Classes. A class name is unique per process, compared without regard to case; the result
// is the class atom, which MAKEINTATOM(atom) passes where a name is expected. 0 on failure
// (no procedure, no name, or the name already registered).
KELPLATFORM_API ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx);
KELPLATFORM_API ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx);
KELPLATFORM_API ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
KELPLATFORM_API ATOM RegisterClassW(const WNDCLASSW* lpWndClass);
KELPLATFORM_API BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
KELPLATFORM_API BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
KELPLATFORM_API BOOL GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, WNDCLASSEXA* lpwcx);
// A message number unique to the string for this process (0xC000 to 0xFFFF); 0 for no string.
KELPLATFORM_API UINT RegisterWindowMessageA(LPCSTR lpString);
KELPLATFORM_API UINT RegisterWindowMessageW(LPCWSTR lpString);

// Creation sends WM_GETMINMAXINFO, WM_NCCREATE (FALSE fails the creation), WM_CREATE (-1 fails
// it: the window is destroyed), WM_SIZE (SIZE_RESTORED) and WM_MOVE, then, with WS_VISIBLE,
// shows the window. Every window is top-level: a parent is kept (GWLP_HWNDPARENT) but the window
// is not placed in it. nWidth and nHeight are the client area's (see AdjustWindowRect);
// CW_USEDEFAULT gives 640 x 480.
KELPLATFORM_API HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                                     HINSTANCE hInstance, LPVOID lpParam);
KELPLATFORM_API HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                                     int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                                     HINSTANCE hInstance, LPVOID lpParam);
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, a) CreateWindowExA(0L, c, n, s, x, y, w, h, p, m, i, a)
#define CreateWindowW(c, n, s, x, y, w, h, p, m, i, a) CreateWindowExW(0L, c, n, s, x, y, w, h, p, m, i, a)

// The default processing: WM_NCCREATE answers TRUE, WM_CLOSE destroys the window, WM_PAINT
// validates it, WM_ERASEBKGND fills the update area with the class background, WM_SETCURSOR
// sets the class cursor (the arrow), WM_GETMINMAXINFO leaves the sizes; the rest answer 0.
KELPLATFORM_API LRESULT DefWindowProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A message for the thread (hwnd null in the MSG); idThread must be GetCurrentThreadId().
KELPLATFORM_API BOOL PostThreadMessageA(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API BOOL PostThreadMessageW(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam);
KELPLATFORM_API DWORD GetCurrentThreadId();

KELPLATFORM_API LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
KELPLATFORM_API LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
// Returns the previous value (0 for an unknown window or index).
KELPLATFORM_API LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
KELPLATFORM_API LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
KELPLATFORM_API LONG GetWindowLongA(HWND hWnd, int nIndex);
KELPLATFORM_API LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);

// The desktop draws the frames: the window rectangle is the client rectangle, so these leave
// the rectangle as it is (a host that sizes its frame from the client size gets that client size).
KELPLATFORM_API BOOL AdjustWindowRect(RECT* lpRect, DWORD dwStyle, BOOL bMenu);
KELPLATFORM_API BOOL AdjustWindowRectEx(RECT* lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
KELPLATFORM_API BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
KELPLATFORM_API BOOL IsWindowVisible(HWND hWnd);

// The message queue. A message comes out in the platform's order: posted messages (the oldest
// first), then WM_QUIT once PostQuitMessage was called and nothing posted is left, then input,
// then WM_PAINT for an invalid window, then WM_TIMER for a due timer (one per timer however late).
// hWnd filters: null takes everything of the thread, (HWND)-1 only the thread's own messages
// (hwnd null), a window only its own. WM_QUIT passes every filter.
// GetMessage waits for a message; it returns 0 for WM_QUIT, else non-zero.
KELPLATFORM_API BOOL GetMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
KELPLATFORM_API BOOL GetMessageW(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
KELPLATFORM_API BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
KELPLATFORM_API BOOL PeekMessageW(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// A key-down message taken from the queue releases the characters its key typed: WM_CHAR (or
// WM_SYSCHAR) comes out of the queue next. Keys that are not translated type nothing.
KELPLATFORM_API BOOL TranslateMessage(const MSG* lpMsg);
// Calls the window procedure of msg->hwnd; WM_TIMER with a procedure in lParam calls that
// procedure instead (only for a timer that has it).
KELPLATFORM_API LRESULT DispatchMessageA(const MSG* lpMsg);
KELPLATFORM_API LRESULT DispatchMessageW(const MSG* lpMsg);

// One fixed handle for the program itself (there are no modules to tell apart here).
KELPLATFORM_API HMODULE GetModuleHandleA(LPCSTR lpModuleName);
KELPLATFORM_API HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// Icons are the desktop's: the result is null.
KELPLATFORM_API HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
KELPLATFORM_API HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
// The system colour as 0x00BBGGRR (COLOR_WINDOW white, COLOR_BTNFACE light grey...).
KELPLATFORM_API DWORD GetSysColor(int nIndex);

#ifdef UNICODE
#define WNDCLASSEX WNDCLASSEXW
#define WNDCLASS WNDCLASSW
#define CREATESTRUCT CREATESTRUCTW
#define RegisterClassEx RegisterClassExW
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define RegisterWindowMessage RegisterWindowMessageW
#define CreateWindowEx CreateWindowExW
#define CreateWindow CreateWindowW
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW
#define GetModuleHandle GetModuleHandleW
#define LoadIcon LoadIconW
#else
#define WNDCLASSEX WNDCLASSEXA
#define WNDCLASS WNDCLASSA
#define CREATESTRUCT CREATESTRUCTA
#define RegisterClassEx RegisterClassExA
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define RegisterWindowMessage RegisterWindowMessageA
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define GetModuleHandle GetModuleHandleA
#define LoadIcon LoadIconA
#endif
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
typedef CREATESTRUCT* LPCREATESTRUCT;
