// A window's title and place: SetWindowText / GetWindowText, MoveWindow / SetWindowPos, and
// the conversions between client and screen coordinates. The desktop draws the frame, so the
// window's rectangle here is its client area.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <kelimage/platform/afxwin.h>
#include <kelimage/platform/winnls.h>

#include "gdiplus/wide_text_p.h"
#include "window/window_scale_p.h"
#include "window/window_table_p.h"

namespace {

std::wstring WideOf(const char* text) {
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (needed <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], needed);
  wide.resize(static_cast<std::size_t>(needed) - 1);
  return wide;
}

const char* TitleOf(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  return window != nullptr ? SDL_GetWindowTitle(window->sdl) : nullptr;
}

// Copies at most max - 1 units and a terminating zero; returns the units copied.
template <class Char>
int CopyTruncated(const std::basic_string<Char>& text, Char* out, int max, std::size_t keep) {
  if (out == nullptr || max <= 0) return 0;
  keep = std::min(keep, static_cast<std::size_t>(max - 1));
  std::copy_n(text.data(), keep, out);
  out[keep] = 0;
  return static_cast<int>(keep);
}

// How many bytes of UTF-8 fit into `room` without cutting a character in two.
std::size_t WholeCharacters(const std::string& text, std::size_t room) {
  if (room >= text.size()) return text.size();
  while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80) --room;
  return room;
}

// Coordinates are 32-bit on the platform and wrap, as its own conversions do, instead of
// overflowing: a point at INT_MAX in a window placed at 1 comes out at INT_MIN.
LONG WrappingAdd(LONG a, std::int64_t b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) + b));
}

// Sizes the client area at once (WM_SIZE before returning, as on the platform); SDL tells
// the desktop, whose answer then finds the size already known.
// The backend makes no window wider or taller than this; as the platform keeps a window within
// its largest tracking size, a larger request gets this much, and the client buffer's bytes
// (a row of 3 x 16384 bytes) never overflow an int.
constexpr int kLargestWindowSide = 16384;

void ResizeNow(HWND hWnd, kelplat::WindowRecord* window, int width, int height, bool repaint) {
  width = std::clamp(width, 1, kLargestWindowSide);
  height = std::clamp(height, 1, kLargestWindowSide);
  if (width == window->width && height == window->height) return;
  kelplat::ResizeClient(window, width, height);
  if (!window->fullscreen) SDL_SetWindowSize(window->sdl, width * window->scale, height * window->scale);
  SendMessageA(hWnd, WM_SIZE, 0, MAKELPARAM(width, height));
  if (repaint) InvalidateRect(hWnd, nullptr, TRUE);
}

}  // namespace

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // CP_ACP is UTF-8; malformed bytes become U+FFFD on the way through the wide form.
  SDL_SetWindowTitle(window->sdl, kelplat::WideToUtf8(WideOf(lpString != nullptr ? lpString : "").c_str()).c_str());
  return TRUE;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  SDL_SetWindowTitle(window->sdl, kelplat::WideToUtf8(lpString != nullptr ? lpString : L"").c_str());
  return TRUE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  const char* title = TitleOf(hWnd);
  if (title == nullptr) {
    if (lpString != nullptr && nMaxCount > 0) lpString[0] = 0;
    return 0;
  }
  const std::string text(title);
  return CopyTruncated(text, lpString, nMaxCount, WholeCharacters(text, nMaxCount > 0 ? nMaxCount - 1 : 0));
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  const char* title = TitleOf(hWnd);
  const std::wstring text = title != nullptr ? WideOf(title) : std::wstring();
  if (title == nullptr && lpString != nullptr && nMaxCount > 0) lpString[0] = 0;
  return CopyTruncated(text, lpString, nMaxCount, text.size());
}

int GetWindowTextLengthA(HWND hWnd) {
  const char* title = TitleOf(hWnd);
  return title != nullptr ? static_cast<int>(std::strlen(title)) : 0;
}

int GetWindowTextLengthW(HWND hWnd) {
  const char* title = TitleOf(hWnd);
  return title != nullptr ? static_cast<int>(WideOf(title).size()) : 0;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | (bRepaint ? 0 : SWP_NOREDRAW));
}

// The place in the z-order is the desktop's; the rest is done.
BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  if ((uFlags & SWP_NOMOVE) == 0) SDL_SetWindowPosition(window->sdl, X, Y);
  if ((uFlags & SWP_NOSIZE) == 0) ResizeNow(hWnd, window, cx, cy, (uFlags & SWP_NOREDRAW) == 0);
  if ((uFlags & SWP_SHOWWINDOW) != 0) ShowWindow(hWnd, SW_SHOW);
  if ((uFlags & SWP_HIDEWINDOW) != 0) ShowWindow(hWnd, SW_HIDE);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  if (lpRect == nullptr || !GetClientRect(hWnd, lpRect)) return FALSE;
  POINT origin{0, 0};
  ClientToScreen(hWnd, &origin);
  *lpRect = RECT{origin.x, origin.y, WrappingAdd(origin.x, lpRect->right), WrappingAdd(origin.y, lpRect->bottom)};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || lpPoint == nullptr) return FALSE;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  // The corner of the client pixel's block at the window's placement (one to one: the point).
  const std::int64_t s = window->scale;
  lpPoint->x = WrappingAdd(0, x + window->offsetX + s * lpPoint->x);
  lpPoint->y = WrappingAdd(0, y + window->offsetY + s * lpPoint->y);
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || lpPoint == nullptr) return FALSE;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  if (kelplat::ShowsScaled(window)) {
    const std::int64_t dx = static_cast<std::int64_t>(lpPoint->x) - x - window->offsetX;
    const std::int64_t dy = static_cast<std::int64_t>(lpPoint->y) - y - window->offsetY;
    const std::int64_t s = window->scale;
    lpPoint->x = WrappingAdd(0, dx >= 0 ? dx / s : -((-dx + s - 1) / s));
    lpPoint->y = WrappingAdd(0, dy >= 0 ? dy / s : -((-dy + s - 1) / s));
    return TRUE;
  }
  lpPoint->x = WrappingAdd(lpPoint->x, -static_cast<std::int64_t>(x));
  lpPoint->y = WrappingAdd(lpPoint->y, -static_cast<std::int64_t>(y));
  return TRUE;
}

BOOL GetCursorPos(POINT* lpPoint) {
  if (lpPoint == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return FALSE;
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  *lpPoint = POINT{x, y};
  return TRUE;
}
