// The message loop: SDL events become window messages; then due timers fire, and invalid
// windows get WM_PAINT once nothing else is waiting, as on the platform. Between rounds the
// loop sleeps in SDL until the next event or the next timer, so an idle window costs nothing.
#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/winuser.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/window_scale_p.h"
#include "window/window_table_p.h"

namespace {

bool quitPosted = false;
int quitCode = 0;

void DispatchWindowEvent(HWND hwnd, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (kelplat::WindowRecord* window = kelplat::FindWindow(hwnd)) {
        // MoveWindow has already told the window about a size it asked for. A scaled or
        // fullscreen window keeps its client size: its presentation follows the new surface.
        if (window->width == e.data1 && window->height == e.data2) break;
        if (kelplat::ShowsScaled(window)) {
          InvalidateRect(hwnd, nullptr, FALSE);
          break;
        }
        kelplat::ResizeClient(window, e.data1, e.data2);
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(e.data1, e.data2));
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      kelplat::SetActiveWindow(hwnd);
      kelplat::MoveFocus(hwnd);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (GetFocus() == hwnd) kelplat::MoveFocus(nullptr);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      kelplat::PointerLeftWindow(hwnd);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      SendMessageA(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void kelplat::DispatchSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (HWND hwnd = kelplat::FindWindowBySdlId(e.window.windowID)) DispatchWindowEvent(hwnd, e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      kelplat::DispatchKeyEvent(e.key);
      break;
    case SDL_TEXTINPUT:
      kelplat::DispatchTextEvent(e.text);
      break;
    case SDL_MOUSEMOTION:
      kelplat::DispatchMouseMotion(e.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      kelplat::DispatchMouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      kelplat::DispatchMouseWheel(e.wheel);
      break;
    case SDL_QUIT:
      PostQuitMessage(0);
      break;
    default:
      break;
  }
}

namespace {

bool AnyWindowInvalid() {
  for (HWND hwnd : kelplat::AllWindows()) {
    const kelplat::WindowRecord* window = kelplat::FindWindow(hwnd);
    if (window != nullptr && window->invalid) return true;
  }
  return false;
}

// One WM_PAINT to each window that is still invalid; returns whether any was sent.
bool SendPaints() {
  bool sent = false;
  for (HWND hwnd : kelplat::AllWindows()) {
    const kelplat::WindowRecord* window = kelplat::FindWindow(hwnd);
    if (window != nullptr && window->invalid) {
      SendMessageA(hwnd, WM_PAINT, 0, 0);
      sent = true;
    }
  }
  return sent;
}

bool LoopGoesOn() { return !quitPosted && !kelplat::AllWindows().empty(); }

// As on the platform, WM_QUIT comes after the posted messages: once PostQuitMessage was called,
// the loop only delivers what is posted until nothing is left.
bool PostedBeforeQuit() { return quitPosted && !kelplat::AllWindows().empty() && kelplat::HasPostedMessages(); }

}  // namespace

bool kelplat::QuitPending(int* code) {
  if (quitPosted && code != nullptr) *code = quitCode;
  return quitPosted;
}

void kelplat::ClearQuit() {
  quitPosted = false;
  quitCode = 0;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

BOOL KelPumpMessages() {
  if (LoopGoesOn() || PostedBeforeQuit()) kelplat::DeliverPostedMessages();
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_Event event;
    while (LoopGoesOn() && SDL_PollEvent(&event) != 0) kelplat::DispatchSdlEvent(event);
  }
  if (LoopGoesOn()) {
    kelplat::FireDueTimers();
    kelplat::PointerRested();
  }
  if (LoopGoesOn()) SendPaints();
  return LoopGoesOn() || PostedBeforeQuit() ? TRUE : FALSE;
}

int KelRunMessageLoop() {
  while (KelPumpMessages()) {
    // A window that invalidated itself while painting (an animation) is painted again at once,
    // and posted messages go out at once; otherwise the loop sleeps until an event comes or
    // the next timer is due (forever when there is none).
    if (AnyWindowInvalid() || kelplat::HasPostedMessages()) continue;
    const int wait = kelplat::MillisecondsToNextTimer();
    if (wait == 0) continue;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait) != 0) kelplat::DispatchSdlEvent(event);
  }
  // A loop that ended because no window was left answers 0, not an earlier loop's code.
  const int code = quitPosted ? quitCode : 0;
  kelplat::ClearQuit();
  return code;
}
