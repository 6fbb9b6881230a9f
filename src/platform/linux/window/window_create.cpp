// CreateWindowEx and the window procedure's side: DefWindowProc, CallWindowProc, the window
// longs, and the small calls a program written the platform's way makes around them.
#include <algorithm>
#include <cstring>
#include <string>

#include <kelimage/platform/afxwin.h>

#include "gdiplus/wide_text_p.h"
#include "window/window_class_p.h"
#include "window/window_present_p.h"
#include "common/cwnd_dispatch_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

// Used when the width is CW_USEDEFAULT; in that case the given height is replaced as well.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The object CWnd::CreateEx is making a window for: tied to the window before its first message.
CWnd* pendingObject = nullptr;

DWORD SysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return 0x00FFFFFF;
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_WINDOWFRAME: return 0x00000000;
    case COLOR_BACKGROUND: return 0x00000000;
    case COLOR_APPWORKSPACE: return 0x00ABABAB;
    case COLOR_SCROLLBAR: return 0x00C8C8C8;
    case COLOR_BTNFACE: return 0x00F0F0F0;
    default: return 0x00000000;
  }
}

// A class background is a system colour plus one, as the platform takes it; a real brush
// handle (there are no brush objects here) erases nothing.
bool BackgroundColour(HBRUSH brush, DWORD* colour) {
  // Brushes are taken as small integers, where 1..31 is a colour index plus one:
  // (HBRUSH)(COLOR_WINDOW + 1) reads SysColor(COLOR_WINDOW), and 0 or a larger value gives false.
  const auto value = reinterpret_cast<ULONG_PTR>(brush);
  if (value == 0 || value > 31) return false;
  *colour = SysColor(static_cast<int>(value) - 1);
  return true;
}

LRESULT EraseBackground(HWND hwnd) {
  WindowRecord* window = FindWindow(hwnd);
  DWORD colour = 0;
  // Returns 0, meaning nothing was erased, when the window is gone or its class has no colour
  // background.
  if (window == nullptr || !BackgroundColour(ClassBackground(window->classAtom), &colour)) return 0;
  const RECT& r = window->paintRect;
  // The paint rectangle is clipped to the client, and an empty result still counts as erased.
  const int left = std::max<LONG>(r.left, 0), top = std::max<LONG>(r.top, 0);
  const int right = std::min<LONG>(r.right, window->width), bottom = std::min<LONG>(r.bottom, window->height);
  if (left >= right || top >= bottom) return 1;
  // A COLORREF holds red in its low byte and blue in its third, so shifting by 16, 8 and 0 lays
  // each pixel out as blue, green, red.
  const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                               static_cast<std::uint8_t>(colour)};
  for (int y = top; y < bottom; ++y) {
    // Rows are clientStride bytes apart and pixels are three bytes wide, so row y starts at y
    // times the stride and column left starts at left times 3.
    std::uint8_t* p = window->client.data() + static_cast<std::size_t>(y) * window->clientStride + left * 3;
    for (int x = left; x < right; ++x, p += 3) std::memcpy(p, bgr, 3);
  }
  const PixelRect block{left, top, right - left, bottom - top};
  // Reports the filled block to NoteClientDrawn, both as the bounds and as the one changed
  // rectangle.
  NoteClientDrawn(hwnd, window, true, block, &block, 1);
  return 1;
}

// The creation messages, in the platform's order; null (and the window gone) when the window
// procedure refuses WM_NCCREATE or WM_CREATE.
template <class CreateStruct, class Char>
HWND CreateWindowCommon(const WindowClass* windowClass, const CreateStruct& given, const char* titleUtf8) {
  CreateStruct cs = given;
  // Only x decides default placement. When it is CW_USEDEFAULT, SDL picks both coordinates and the
  // given y is ignored.
  const bool placeByDefault = cs.x == CW_USEDEFAULT;
  if (cs.cx == CW_USEDEFAULT) {
    cs.cx = kDefaultWidth;
    cs.cy = kDefaultHeight;
  }
  // As MoveWindow clamps: the backend's largest window, and a client buffer whose size fits an int.
  cs.cx = std::clamp(cs.cx, 1, 16384);
  cs.cy = std::clamp(cs.cy, 1, 16384);
  // The pending object is taken and cleared before anything can fail, so it is never tied to a
  // later window.
  CWnd* object = pendingObject;
  pendingObject = nullptr;
  const int x = placeByDefault ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : cs.x;
  const int y = placeByDefault ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : cs.y;
  // A window made for a CWnd gets ObjectWindowProc as its procedure, whatever its class names.
  HWND hwnd = CreateBareWindow(object != nullptr ? &ObjectWindowProc : windowClass->proc, titleUtf8, x, y, cs.cx, cs.cy);
  if (hwnd == nullptr) return nullptr;
  WindowRecord* window = FindWindow(hwnd);
  // The creation messages carry the place and size the window got, as on the platform.
  SDL_GetWindowPosition(window->sdl, &cs.x, &cs.y);
  window->classAtom = windowClass->atom;
  // WS_VISIBLE is never stored, because visibility comes from the SDL window and GetWindowLongPtrA
  // adds the bit back from it.
  window->style = static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_VISIBLE);
  window->exStyle = cs.dwExStyle;
  window->instance = cs.hInstance;
  window->parent = cs.hwndParent;
  window->id = reinterpret_cast<LONG_PTR>(cs.hMenu);
  window->extraBytes.assign(static_cast<std::size_t>(windowClass->windowExtraBytes), 0);
  if (object != nullptr) {
    window->owner = object;
    // The class's own procedure is kept as superProc unless it is ObjectWindowProc itself.
    if (windowClass->proc != &ObjectWindowProc) window->superProc = windowClass->proc;
    object->m_hWnd = hwnd;
  }

  MINMAXINFO limits{};
  // The limits start at the first display's bounds as SDL reports them, with a minimum track size
  // of 1 by 1.
  SDL_Rect display{0, 0, 1920, 1080};
  SDL_GetDisplayBounds(0, &display);
  limits.ptMaxSize = POINT{display.w, display.h};
  limits.ptMaxTrackSize = POINT{display.w, display.h};
  limits.ptMinTrackSize = POINT{1, 1};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // Refusing WM_NCCREATE skips WM_DESTROY: the flag sends DestroyWindow straight to WM_NCDESTROY
  // and removal.
  if (SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == FALSE) {
    if ((window = FindWindow(hwnd)) != nullptr) window->destroyNotified = true;  // no WM_DESTROY, as on the platform
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Only -1 from WM_CREATE counts as a refusal, and then the window goes through the full
  // WM_DESTROY and WM_NCDESTROY sequence.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The WM_CREATE handler may have destroyed the window while still returning success.
  if ((window = FindWindow(hwnd)) == nullptr) return nullptr;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(window->width, window->height));
  // WM_MOVE carries the client origin in screen coordinates, found by mapping 0,0 through
  // ClientToScreen.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  // The caller's style decides whether to show, not the copy that handlers may have edited. A
  // handler reacting to being shown may destroy the window, and then null is returned.
  if ((given.style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

std::string Narrow(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

LONG_PTR* ExtraSlot(WindowRecord* window, int index) {
  // The slot must lie wholly inside the extra bytes: with 16 bytes and an 8-byte LONG_PTR, index 8
  // fits and index 9 does not, and a negative index gives null.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size()) return nullptr;
  return reinterpret_cast<LONG_PTR*>(window->extraBytes.data() + index);
}

}  // namespace

HWND CreateBareWindow(WNDPROC proc, const char* title, int x, int y, int width, int height) {
  // A size of zero or less, or EnsureVideo failing, gives null.
  if (width <= 0 || height <= 0 || !EnsureVideo()) return nullptr;
  SDL_Window* sdl = SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, SDL_WINDOW_HIDDEN);
  if (sdl == nullptr) return nullptr;
  auto record = std::make_unique<WindowRecord>();
  record->proc = proc;
  record->sdl = sdl;
  ResizeClient(record.get(), width, height);
  // Fills the whole window surface with zero before the window is first shown; the window itself
  // is created hidden.
  if (SDL_Surface* surface = SDL_GetWindowSurface(sdl)) SDL_FillRect(surface, nullptr, 0);
  // The table takes ownership of the record, and the returned handle is what every other call
  // passes to FindWindow.
  return AddWindow(std::move(record));
}

// The next CreateWindowCommon consumes this and clears it.
void SetPendingObject(CWnd* object) { pendingObject = object; }

LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* window = FindWindow(hwnd);
  CWnd* owner = window != nullptr ? window->owner : nullptr;
  // Messages that arrive with no object tied, whether after DetachOwner or after WM_NCDESTROY, get
  // 0.
  if (owner == nullptr) return 0;
  // The last message: the object lets go of the window before it hears of it, since its
  // handler may delete it (a frame window does).
  if (message == WM_NCDESTROY) window->owner = nullptr;
  return DeliverToWindowObject(owner, message, wParam, lParam);
}

LRESULT DefaultProcessing(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  WindowRecord* window = FindWindow(hwnd);
  if (window == nullptr) return 0;
  switch (message) {
    // TRUE lets creation go on; a procedure that returns FALSE here makes CreateWindowEx fail.
    case WM_NCCREATE: return TRUE;
    // Destroys synchronously, so WM_DESTROY and WM_NCDESTROY arrive before this returns.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Pairs BeginPaint with EndPaint even when nothing is drawn, so a procedure that leaves
      // WM_PAINT to the default still goes through the paint sequence.
      if (BeginPaint(hwnd, &ps) != nullptr) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(hwnd);
    case WM_SETCURSOR: {
      const WindowClass* windowClass = FindClassByAtom(window->classAtom);
      // The class cursor is set only for the client hit code. Elsewhere, or with no class cursor,
      // FALSE is returned and the cursor is left alone.
      if (windowClass == nullptr || windowClass->cursor == nullptr || LOWORD(lParam) != HTCLIENT) return FALSE;
      SetCursor(windowClass->cursor);
      return TRUE;
    }
    default: return 0;
  }
}

}  // namespace kelplat

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  const kelplat::WindowClass* windowClass = kelplat::FindClass(lpClassName);
  if (windowClass == nullptr) {
    // An unknown class still clears the pending object, so a failed CWnd::CreateEx does not leave
    // it behind for the next window.
    kelplat::SetPendingObject(nullptr);
    return nullptr;
  }
  const std::string title = kelplat::Narrow(lpWindowName);
  // The fields follow CREATESTRUCTA's layout from lpCreateParams to dwExStyle, which is why size
  // and place come height first.
  const CREATESTRUCTA cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                         static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
  return kelplat::CreateWindowCommon<CREATESTRUCTA, char>(windowClass, cs, title.c_str());
}

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  // An atom goes straight to the class table, while a string is converted to UTF-8 and looked up
  // by name.
  const kelplat::WindowClass* windowClass =
      lpClassName != nullptr && IS_INTRESOURCE(lpClassName)
          ? kelplat::FindClassByAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpClassName)))
          : kelplat::FindClass(kelplat::ClassNameOf(lpClassName).c_str());
  if (windowClass == nullptr || lpClassName == nullptr) {
    kelplat::SetPendingObject(nullptr);
    return nullptr;
  }
  // The title is converted to UTF-8 for SDL, while the CREATESTRUCTW still carries the caller's
  // wide pointers.
  const std::string title = lpWindowName != nullptr ? kelplat::WideToUtf8(lpWindowName) : std::string();
  const CREATESTRUCTW cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                         static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
  return kelplat::CreateWindowCommon<CREATESTRUCTW, WCHAR>(windowClass, cs, title.c_str());
}

LRESULT DefWindowProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return kelplat::DefaultProcessing(hWnd, msg, wParam, lParam);
}

LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return kelplat::DefaultProcessing(hWnd, msg, wParam, lParam);
}

// A null previous procedure gives 0 instead of a call.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return lpPrevWndFunc != nullptr ? lpPrevWndFunc(hWnd, msg, wParam, lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(lpPrevWndFunc, hWnd, msg, wParam, lParam);
}

// The W forms pass their parameters through unchanged, and no text in wParam or lParam is
// converted.
LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) { return SendMessageA(hWnd, msg, wParam, lParam); }

BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessageA(hWnd, msg, wParam, lParam); }

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return 0;
  switch (nIndex) {
    // The fixed indexes are the negative GWL values. Any other index reads the window's extra
    // bytes, and gives 0 when it is out of range.
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style | (IsWindowVisible(hWnd) ? WS_VISIBLE : 0));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA: return window->userData;
    default: {
      const LONG_PTR* slot = kelplat::ExtraSlot(window, nIndex);
      return slot != nullptr ? *slot : 0;
    }
  }
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return 0;
  // The old value is read before the switch so it can be returned. For GWL_STYLE it includes
  // WS_VISIBLE, even though that bit is dropped from what is written back.
  const LONG_PTR previous = GetWindowLongPtrA(hWnd, nIndex);
  switch (nIndex) {
    case GWLP_WNDPROC:
      // A window always has a procedure: a null one is refused, as the platform does.
      if (dwNewLong == 0) return 0;
      window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
      break;
    case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(dwNewLong); break;
    case GWLP_HWNDPARENT: window->parent = reinterpret_cast<HWND>(dwNewLong); break;
    case GWLP_ID: window->id = dwNewLong; break;
    case GWL_STYLE: window->style = static_cast<DWORD>(dwNewLong) & ~static_cast<DWORD>(WS_VISIBLE); break;
    case GWL_EXSTYLE: window->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWLP_USERDATA: window->userData = dwNewLong; break;
    default: {
      LONG_PTR* slot = kelplat::ExtraSlot(window, nIndex);
      // An index whose slot falls outside the extra bytes changes nothing and gives 0.
      if (slot == nullptr) return 0;
      *slot = dwNewLong;
    }
  }
  return previous;
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) { return GetWindowLongPtrA(hWnd, nIndex); }
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) { return SetWindowLongPtrA(hWnd, nIndex, dwNewLong); }
LONG GetWindowLongA(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtrA(hWnd, nIndex)); }
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(SetWindowLongPtrA(hWnd, nIndex, dwNewLong));
}

// The rectangle is left as given, so client and window rectangles come out equal; only a null
// pointer fails.
BOOL AdjustWindowRect(RECT* lpRect, DWORD, BOOL) { return lpRect != nullptr ? TRUE : FALSE; }
BOOL AdjustWindowRectEx(RECT* lpRect, DWORD, BOOL, DWORD) { return lpRect != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  // True only while the SDL window carries the shown flag.
  return window != nullptr && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0 ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  // Only the calling module's handle exists: a null name gives a fixed non-null value, and any
  // named module gives null.
  return lpModuleName == nullptr ? reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000)) : nullptr;
}
HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  return lpModuleName == nullptr ? GetModuleHandleA(nullptr) : nullptr;
}
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
HICON LoadIconW(HINSTANCE, LPCWSTR) { return nullptr; }
DWORD GetSysColor(int nIndex) { return kelplat::SysColor(nIndex); }
