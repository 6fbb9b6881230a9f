// Mouse messages: motion, buttons with the platform's double clicks, the wheel, the capture
// and WM_MOUSELEAVE / WM_MOUSEHOVER tracking.
//
// Without the capture a window gets the mouse only while the pointer is over its client
// area; SDL keeps reporting a dragged pointer outside the window (it grabs the pointer while
// a button is down), and those reports are dropped, as the platform would not deliver them.
// With the capture every report goes to the capturing window, in its client coordinates.
#include <chrono>
#include <cstdlib>

#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/window_scale_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

using Clock = std::chrono::steady_clock;

// The platform's defaults: 500 ms between the presses, within a 4 x 4 pixel box.
constexpr Uint32 kDoubleClickTime = 500;
constexpr int kDoubleClickBox = 4;
constexpr DWORD kHoverTime = 400;
constexpr int kHoverBox = 4;

struct PendingClick {
  HWND window = nullptr;
  Uint8 button = 0;
  Uint32 time = 0;
  POINT at{};
};

struct Hover {
  HWND window = nullptr;
  DWORD time = kHoverTime;
  POINT at{};
  Clock::time_point since{};
};

struct MouseState {
  HWND capture = nullptr;
  HWND leaveTracked = nullptr;
  Hover hover;
  PendingClick lastPress;
};

MouseState& mouse() {
  static MouseState* instance = new MouseState();  // lives to the end of the process
  return *instance;
}

bool InsideClient(HWND hwnd, POINT p) {
  RECT rc;
  return GetClientRect(hwnd, &rc) && p.x >= 0 && p.y >= 0 && p.x < rc.right && p.y < rc.bottom;
}

// The window that gets a mouse report made over `sdlWindowId` at (x, y), and the point in its
// client coordinates; null when nobody gets it.
HWND MouseTarget(Uint32 sdlWindowId, int x, int y, POINT* point) {
  HWND source = FindWindowBySdlId(sdlWindowId);
  const WindowRecord* window = FindWindow(source);
  *point = window != nullptr ? WindowToClient(window, x, y) : POINT{x, y};
  if (HWND capture = GetCapture()) {
    if (source != nullptr && source != capture) {
      ClientToScreen(source, point);
      ScreenToClient(capture, point);
    }
    return capture;
  }
  if (source == nullptr || !InsideClient(source, *point)) return nullptr;
  return source;
}

// WM_SETCURSOR comes before each mouse message over a window that is not captured; the
// default handler puts the arrow back, so a cursor set outside it lasts until the next move.
void SendSetCursor(HWND target, UINT message) {
  if (GetCapture() == nullptr) {
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
  }
}

int ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
  }
}

// [down, up, double click] for each button.
UINT ButtonMessage(Uint8 button, int kind) {
  static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
  static const UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
  switch (button) {
    case SDL_BUTTON_LEFT: return left[kind];
    case SDL_BUTTON_RIGHT: return right[kind];
    case SDL_BUTTON_MIDDLE: return middle[kind];
    default: return 0;
  }
}

// A second press of the same button on the same window, soon and near enough, is a double
// click; the press after it starts afresh (down, up, double click, up, down, ...).
bool IsDoubleClick(HWND target, Uint8 button, Uint32 time, POINT at) {
  PendingClick& last = mouse().lastPress;
  const bool twice = last.window == target && last.button == button && time - last.time <= kDoubleClickTime &&
                     std::abs(at.x - last.at.x) <= kDoubleClickBox / 2 &&
                     std::abs(at.y - last.at.y) <= kDoubleClickBox / 2;
  if (twice) {
    last = PendingClick{};
  } else {
    last = PendingClick{target, button, time, at};
  }
  return twice;
}

void RestartHover(HWND target, POINT at) {
  Hover& hover = mouse().hover;
  if (hover.window != target) return;
  if (std::abs(at.x - hover.at.x) > kHoverBox / 2 || std::abs(at.y - hover.at.y) > kHoverBox / 2) {
    hover.at = at;
    hover.since = Clock::now();
  }
}

}  // namespace

void DispatchMouseMotion(const SDL_MouseMotionEvent& e) {
  POINT point;
  HWND target = MouseTarget(e.windowID, e.x, e.y, &point);
  if (target == nullptr) return;
  RestartHover(target, point);
  SendSetCursor(target, WM_MOUSEMOVE);
  DeliverInput(target, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(point.x, point.y));
}

void DispatchMouseButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  POINT point;
  HWND target = MouseTarget(e.windowID, e.x, e.y, &point);
  // The button state follows every report, delivered or not, so MK_* and GetKeyState stay true.
  SetKeyDown(ButtonKey(e.button), down);
  const UINT plain = ButtonMessage(e.button, down ? 0 : 1);
  if (target == nullptr || plain == 0) return;
  UINT message = plain;
  if (down && IsDoubleClick(target, e.button, e.timestamp, point)) message = ButtonMessage(e.button, 2);
  if (down) SendSetCursor(target, message);
  DeliverInput(target, message, MouseKeyFlags(), MAKELPARAM(point.x, point.y));
}

// Wheel notches become multiples of WHEEL_DELTA (fine-grained wheels give parts of it); the
// point is the pointer's place on the screen, as the platform gives it.
void DispatchMouseWheel(const SDL_MouseWheelEvent& e) {
  const float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  POINT point;
  HWND target = MouseTarget(e.windowID, e.mouseX, e.mouseY, &point);
  if (target == nullptr) {
    // Wheel reports keep coming while the pointer is just outside; the focus takes them then.
    target = GetCapture() != nullptr ? GetCapture() : FindWindowBySdlId(e.windowID);
    if (target == nullptr) return;
  }
  ClientToScreen(target, &point);
  const LPARAM where = MAKELPARAM(point.x, point.y);
  const WORD keys = static_cast<WORD>(MouseKeyFlags());
  const auto vertical = static_cast<short>(sign * e.preciseY * WHEEL_DELTA + (e.preciseY >= 0 ? 0.5f : -0.5f));
  const auto horizontal = static_cast<short>(sign * e.preciseX * WHEEL_DELTA + (e.preciseX >= 0 ? 0.5f : -0.5f));
  if (vertical != 0) DeliverInput(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, vertical), where);
  if (horizontal != 0 && IsWindow(target)) DeliverInput(target, WM_MOUSEHWHEEL, MAKEWPARAM(keys, horizontal), where);
}

void PointerLeftWindow(HWND hwnd) {
  MouseState& state = mouse();
  if (state.hover.window == hwnd) state.hover = Hover{};
  if (state.leaveTracked != hwnd) return;
  state.leaveTracked = nullptr;
  DeliverInput(hwnd, WM_MOUSELEAVE, 0, 0);
}

void PointerRested() {
  Hover& hover = mouse().hover;
  if (hover.window == nullptr) return;
  if (Clock::now() - hover.since < std::chrono::milliseconds(hover.time)) return;
  HWND target = hover.window;
  const POINT at = hover.at;
  hover = Hover{};
  DeliverInput(target, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(at.x, at.y));
}

int MillisecondsToHover() {
  const Hover& hover = mouse().hover;
  if (hover.window == nullptr) return -1;
  const auto left = std::chrono::milliseconds(hover.time) - (Clock::now() - hover.since);
  return left.count() <= 0 ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void ForgetWindowInput(HWND hwnd) {
  MouseState& state = mouse();
  if (state.capture == hwnd) {
    state.capture = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_CaptureMouse(SDL_FALSE);
  }
  if (state.leaveTracked == hwnd) state.leaveTracked = nullptr;
  if (state.hover.window == hwnd) state.hover = Hover{};
  if (state.lastPress.window == hwnd) state.lastPress = PendingClick{};
  ForgetKeyboardFocus(hwnd);
}

}  // namespace kelplat

HWND SetCapture(HWND hWnd) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return nullptr;
  HWND old = GetCapture();
  kelplat::mouse().capture = hWnd;
  // Lets SDL follow the pointer outside the window even before a button goes down.
  SDL_CaptureMouse(SDL_TRUE);
  if (old != nullptr && old != hWnd) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = GetCapture();
  kelplat::mouse().capture = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_CaptureMouse(SDL_FALSE);
  if (old != nullptr) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  HWND capture = kelplat::mouse().capture;
  return kelplat::FindWindow(capture) != nullptr ? capture : nullptr;
}

UINT GetDoubleClickTime() { return kelplat::kDoubleClickTime; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  kelplat::MouseState& state = kelplat::mouse();
  if ((track->dwFlags & TME_QUERY) != 0) {
    track->dwFlags = 0;
    track->hwndTrack = nullptr;
    if (HWND leave = state.leaveTracked) {
      track->dwFlags |= TME_LEAVE;
      track->hwndTrack = leave;
    }
    if (HWND hover = state.hover.window) {
      track->dwFlags |= TME_HOVER;
      track->hwndTrack = hover;
      track->dwHoverTime = state.hover.time;
    }
    return TRUE;
  }
  kelplat::WindowRecord* window = kelplat::FindWindow(track->hwndTrack);
  if (window == nullptr) return FALSE;
  if ((track->dwFlags & TME_CANCEL) != 0) {
    if ((track->dwFlags & TME_LEAVE) != 0 && state.leaveTracked == track->hwndTrack) state.leaveTracked = nullptr;
    if ((track->dwFlags & TME_HOVER) != 0 && state.hover.window == track->hwndTrack) state.hover = kelplat::Hover{};
    return TRUE;
  }
  const bool over = SDL_GetMouseFocus() == window->sdl || GetCapture() == track->hwndTrack;
  if ((track->dwFlags & TME_LEAVE) != 0) {
    if (over) {
      state.leaveTracked = track->hwndTrack;
    } else {
      // Not over the window now: the platform posts the leave at once.
      PostMessageA(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    }
  }
  if ((track->dwFlags & TME_HOVER) != 0 && over) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    state.hover.window = track->hwndTrack;
    state.hover.time = track->dwHoverTime == HOVER_DEFAULT ? kelplat::kHoverTime : track->dwHoverTime;
    state.hover.at = kelplat::WindowToClient(window, x, y);
    state.hover.since = kelplat::Clock::now();
  }
  return TRUE;
}
