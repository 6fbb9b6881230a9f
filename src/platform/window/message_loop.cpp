// The message loop: SDL events become window messages; invalid windows get WM_PAINT once
// nothing else is waiting, as on the platform.
#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/winuser.h>

#include "window/window_table_p.h"

namespace {

// Set by PostQuitMessage and checked by LoopGoesOn; KelRunMessageLoop clears it after reading
// quitCode, so a later loop starts fresh.
bool quitPosted = false;
int quitCode = 0;

// The flags come from SDL's current button and modifier state, not from the event; only left,
// right, middle, shift and control are mapped.
WPARAM MouseFlags() {
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  const SDL_Keymod mods = SDL_GetModState();
  WPARAM flags = 0;
  if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) flags |= MK_MBUTTON;
  if (mods & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mods & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// An exposure or a size change invalidates the whole client with erase, so the next pump sends a
// WM_PAINT.
void DispatchWindowEvent(HWND hwnd, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (kelplat::WindowRecord* window = kelplat::FindWindow(hwnd)) {
        // The client buffer is resized before WM_SIZE is sent, so the handler and the following
        // paint already work on pixels of the new size.
        kelplat::ResizeClient(window, e.data1, e.data2);
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(e.data1, e.data2));
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      kelplat::SetActiveWindow(hwnd);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      SendMessageA(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// Only the left and right buttons become messages; any other button is dropped.
void DispatchMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  HWND hwnd = kelplat::FindWindowBySdlId(e.windowID);
  UINT msg = 0;
  if (e.button == SDL_BUTTON_LEFT) msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (e.button == SDL_BUTTON_RIGHT) msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  if (hwnd != nullptr && msg != 0) SendMessageA(hwnd, msg, MouseFlags(), MAKELPARAM(e.x, e.y));
}

void DispatchEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Events for SDL windows not in the table, or whose window is being destroyed, are ignored.
      if (HWND hwnd = kelplat::FindWindowBySdlId(e.window.windowID)) DispatchWindowEvent(hwnd, e.window);
      break;
    case SDL_MOUSEMOTION:
      if (HWND hwnd = kelplat::FindWindowBySdlId(e.motion.windowID)) {
        SendMessageA(hwnd, WM_MOUSEMOVE, MouseFlags(), MAKELPARAM(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      DispatchMouseButton(e.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      DispatchMouseButton(e.button, false);
      break;
    // A quit request from SDL ends the loop with exit code 0.
    case SDL_QUIT:
      PostQuitMessage(0);
      break;
    default:
      break;
  }
}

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

// The loop ends once a quit is posted or no live window is left.
bool LoopGoesOn() { return !quitPosted && !kelplat::AllWindows().empty(); }

}  // namespace

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

BOOL KelPumpMessages() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_Event event;
    while (LoopGoesOn() && SDL_PollEvent(&event) != 0) DispatchEvent(event);
  }
  if (LoopGoesOn()) SendPaints();
  return LoopGoesOn() ? TRUE : FALSE;
}

int KelRunMessageLoop() {
  while (KelPumpMessages()) {
    // A window that invalidated itself while painting (an animation) is painted again at once;
    // otherwise the loop sleeps until an event comes.
    if (AnyWindowInvalid()) continue;
    SDL_Event event;
    // The wait is capped at 100 ms, so invalidations made without an SDL event are still painted
    // on the next pump.
    if (SDL_WaitEventTimeout(&event, 100) != 0) DispatchEvent(event);
  }
  const int code = quitCode;
  // quitCode is kept, but the flag is reset so the next loop is not ended at once.
  quitPosted = false;
  return code;
}
