// Window functions: creation, showing, invalidation, destruction and message delivery.
#include <algorithm>

#include <kelimage/platform/afxwin.h>

#include "common/cwnd_dispatch_p.h"
#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/window_table_p.h"

namespace kelplat {

// Cuts the record's link to its CWnd, so ObjectWindowProc answers 0 to every later message for
// this handle; an unknown handle is ignored.
void DetachOwner(HWND handle) {
  if (WindowRecord* window = FindWindow(handle)) window->owner = nullptr;
}

}  // namespace kelplat

// Calls the procedure directly and synchronously, never through the posted queue; an unknown
// handle or a record without a procedure gives 0.
LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || window->proc == nullptr) return 0;
  return window->proc(hWnd, msg, wParam, lParam);
}

BOOL IsWindow(HWND hWnd) { return kelplat::FindWindow(hWnd) != nullptr ? TRUE : FALSE; }

BOOL GetClientRect(HWND hWnd, RECT* rect) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, window->width, window->height};
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int cmdShow) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // Visibility is read from the SDL window's flags, and this earlier state is what ShowWindow
  // returns.
  const BOOL wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0 ? TRUE : FALSE;
  if (cmdShow == SW_HIDE) {
    if (wasVisible) SendMessageA(hWnd, WM_SHOWWINDOW, FALSE, 0);
    // The WM_SHOWWINDOW handler may destroy the window, so the record is looked up again before
    // its SDL window is touched.
    if ((window = kelplat::FindWindow(hWnd)) != nullptr) SDL_HideWindow(window->sdl);
    return wasVisible;
  }
  // The platform's order: WM_SHOWWINDOW, then activation (WM_ACTIVATE) and the keyboard focus.
  if (!wasVisible) SendMessageA(hWnd, WM_SHOWWINDOW, TRUE, 0);
  if ((window = kelplat::FindWindow(hWnd)) == nullptr) return wasVisible;
  SDL_ShowWindow(window->sdl);
  // The new active window is recorded before either WM_ACTIVATE goes out, and the window losing
  // activation hears first, with the newcomer's handle in lParam.
  HWND previous = kelplat::ActiveWindow();
  if (previous != hWnd) {
    kelplat::SetActiveWindow(hWnd);
    if (previous != nullptr) SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
    SendMessageA(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  }
  // The active window has the keyboard.
  kelplat::MoveFocus(hWnd);
  InvalidateRect(hWnd, nullptr, TRUE);
  return wasVisible;
}

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // The area is clipped to the client: {-5, 10, 700, 20} on a 640 by 480 window becomes {0, 10,
  // 640, 20}, and an area that is empty after clipping changes nothing.
  RECT area = rect != nullptr ? *rect : RECT{0, 0, window->width, window->height};
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, window->width);
  area.bottom = std::min<LONG>(area.bottom, window->height);
  if (area.left >= area.right || area.top >= area.bottom) return TRUE;
  // The update area is kept as one bounding box, so {0,0,10,10} followed by {20,20,30,30} gives
  // {0,0,30,30}.
  if (!window->invalid) {
    window->invalidRect = area;
  } else {
    RECT& u = window->invalidRect;
    u = RECT{std::min(u.left, area.left), std::min(u.top, area.top), std::max(u.right, area.right),
             std::max(u.bottom, area.bottom)};
  }
  window->invalid = true;
  if (erase) window->eraseNeeded = true;
  return TRUE;
}

// What is left invalid is the bounding box of the update area minus the rectangle, where
// that is a rectangle; otherwise the update area stays as it is.
BOOL ValidateRect(HWND hWnd, const RECT* rect) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  if (!window->invalid) return TRUE;
  RECT& u = window->invalidRect;
  // A null rectangle, or one that covers the whole update box, validates everything and drops the
  // pending erase.
  if (rect == nullptr || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom)) {
    window->invalid = false;
    window->eraseNeeded = false;
    return TRUE;
  }
  const bool spansWidth = rect->left <= u.left && rect->right >= u.right;
  const bool spansHeight = rect->top <= u.top && rect->bottom >= u.bottom;
  // Only one edge moves, and only when the rectangle spans the box across that edge: the box
  // {0,0,100,100} minus {0,0,100,30} leaves {0,30,100,100}, while a hole in the middle changes
  // nothing.
  if (spansWidth && rect->top <= u.top && rect->bottom > u.top) u.top = rect->bottom;
  else if (spansWidth && rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = rect->top;
  else if (spansHeight && rect->left <= u.left && rect->right > u.left) u.left = rect->right;
  else if (spansHeight && rect->right >= u.right && rect->left < u.right) u.right = rect->left;
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  if (window->invalid) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL DestroyWindow(HWND hWnd) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // Each flag is set before its message, so a handler that calls DestroyWindow again does not get
  // that message twice; the record is then looked up again because the nested call may already
  // have removed it.
  if (!window->destroyNotified) {
    window->destroyNotified = true;
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    // The handler may have destroyed the window itself; look it up again.
    window = kelplat::FindWindow(hWnd);
    if (window == nullptr) return TRUE;
  }
  kelplat::KillWindowTimers(hWnd);
  kelplat::ForgetPostedMessages(hWnd);
  kelplat::ForgetWindowInput(hWnd);
  kelplat::ForgetQueuedInput(hWnd);
  if (!window->ncDestroyNotified) {
    // The last message; the window's longs can still be read in it.
    window->ncDestroyNotified = true;
    SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
    window = kelplat::FindWindow(hWnd);
    if (window == nullptr) return TRUE;
  }
  window->destroying = true;
  // These are cleared a second time because the WM_NCDESTROY handler may have set timers or posted
  // to this handle.
  kelplat::KillWindowTimers(hWnd);
  kelplat::ForgetPostedMessages(hWnd);
  // The handle is cleared only while the object still names this window, so an object already tied
  // to another window keeps that one.
  if (window->owner != nullptr && window->owner->m_hWnd == hWnd) window->owner->m_hWnd = nullptr;
  kelplat::ForgetTemporaryObject(hWnd);
  kelplat::RemoveWindow(hWnd);
  return TRUE;
}

HWND GetActiveWindow() { return kelplat::ActiveWindow(); }
