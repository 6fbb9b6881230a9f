// Window functions: creation, showing, invalidation, destruction and message delivery.
#include <algorithm>

#include <kelimage/platform/afxwin.h>

#include "common/cwnd_dispatch_p.h"
#include "window/input_p.h"
#include "window/window_table_p.h"

namespace kelplat {

// Non-positive sizes are rejected before SDL video is started. The SDL window starts hidden, so
// nothing appears until ShowWindow.
HWND CreateOwnedWindow(CWnd* owner, const char* title, int width, int height) {
  if (width <= 0 || height <= 0 || !EnsureVideo()) return nullptr;
  SDL_Window* sdl = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     width, height, SDL_WINDOW_HIDDEN);
  if (sdl == nullptr) return nullptr;
  auto record = std::make_unique<WindowRecord>();
  record->owner = owner;
  record->sdl = sdl;
  // ResizeClient sets up the record's client pixel buffer at the requested size before the record
  // is registered.
  ResizeClient(record.get(), width, height);
  // Fills the SDL surface with pixel value 0 so reading it back before the first paint returns
  // zeros, not whatever the surface held.
  if (SDL_Surface* surface = SDL_GetWindowSurface(sdl)) SDL_FillRect(surface, nullptr, 0);
  return AddWindow(std::move(record));
}

void DetachOwner(HWND handle) {
  if (WindowRecord* window = FindWindow(handle)) window->owner = nullptr;
}

}  // namespace kelplat

// Delivery is synchronous. It returns 0 for an unknown handle and for a window whose owner was
// detached, so messages posted before DetachOwner are dropped silently when delivered.
LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || window->owner == nullptr) return 0;
  return kelplat::DeliverToWindowObject(window->owner, msg, wParam, lParam);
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
  // The return value is the visibility before the call, not success; an unknown handle also
  // returns FALSE.
  const BOOL wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0 ? TRUE : FALSE;
  if (cmdShow == SW_HIDE) {
    SDL_HideWindow(window->sdl);
  } else {
    SDL_ShowWindow(window->sdl);
    kelplat::SetActiveWindow(hWnd);
    // Showing activates the window, and the active window has the keyboard.
    kelplat::MoveFocus(hWnd);
    // Marks the whole client invalid, so the next UpdateWindow or loop round sends WM_PAINT.
    InvalidateRect(hWnd, nullptr, TRUE);
  }
  return wasVisible;
}

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // Clips to the client. For a 100x50 window, {-10, 20, 150, 30} becomes {0, 20, 100, 30}; an area
  // that ends up empty leaves the paint state untouched.
  RECT area = rect != nullptr ? *rect : RECT{0, 0, window->width, window->height};
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, window->width);
  area.bottom = std::min<LONG>(area.bottom, window->height);
  if (area.left >= area.right || area.top >= area.bottom) return TRUE;
  if (!window->invalid) {
    window->invalidRect = area;
  } else {
    // Grows the pending area to the bounding box. For example, {0, 0, 10, 10} joined with {20, 5,
    // 30, 15} gives {0, 0, 30, 15}.
    RECT& u = window->invalidRect;
    u = RECT{std::min(u.left, area.left), std::min(u.top, area.top), std::max(u.right, area.right),
             std::max(u.bottom, area.bottom)};
  }
  window->invalid = true;
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // BeginPaint clears invalid, so a second UpdateWindow without a new invalidation sends nothing.
  if (window->invalid) SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL DestroyWindow(HWND hWnd) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  // destroyNotified sends WM_DESTROY at most once per window. A DestroyWindow called from that
  // handler skips this block and completes the teardown.
  if (!window->destroyNotified) {
    window->destroyNotified = true;
    if (CWnd* owner = window->owner) kelplat::DeliverToWindowObject(owner, WM_DESTROY, 0, 0);
    // The handler may have destroyed the window itself; look it up again.
    window = kelplat::FindWindow(hWnd);
    if (window == nullptr) return TRUE;
  }
  // From here on, FindWindow returns null for this handle, so calls made during the teardown below
  // see no window.
  window->destroying = true;
  kelplat::KillWindowTimers(hWnd);
  kelplat::ForgetPostedMessages(hWnd);
  kelplat::ForgetWindowInput(hWnd);
  // Clears the object's handle only if it still names this window.
  if (window->owner != nullptr && window->owner->m_hWnd == hWnd) window->owner->m_hWnd = nullptr;
  kelplat::RemoveWindow(hWnd);
  return TRUE;
}

HWND GetActiveWindow() { return kelplat::ActiveWindow(); }
