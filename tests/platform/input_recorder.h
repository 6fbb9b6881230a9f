/*
 * InputRecorder is a CWnd that logs each message except WM_PAINT and WM_SETCURSOR into `received`
 * before passing it on to CWnd, and logs the name and arguments of each handler it overrides into
 * `calls`. Tests push SDL events with the Push helpers, addressed by the id that SdlId finds for
 * the window, then pump the message loop and read the vectors, usually through Only. The vectors
 * only grow: tests clear `received` themselves to see just their own input. PushButton alone
 * places its event with its own timestamp, which the double-click tests rely on.
 */
#pragma once
// A window that records the input messages it receives and the arguments its handlers get,
// and a few helpers to feed SDL events to the message loop as a desktop would.
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "window/window_table_p.h"

namespace keltest {

// One message as WindowProc saw it, before CWnd dispatched it.
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Handler arguments widened to UINT; what each slot holds depends on the handler, as noted on each
// field.
struct HandlerCall {
  std::string name;
  UINT a;  // nChar or nFlags
  UINT b;  // nRepCnt, zDelta or x
  UINT c;  // nFlags or y
};

class InputRecorder : public CWnd {
 public:
  std::vector<Received> received;
  std::vector<HandlerCall> calls;
  std::vector<SHORT> shiftStateOnKeyDown;

  // Logging comes before CWnd::WindowProc, so `received` holds messages in arrival order,
  // including kinds no handler below records.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT && message != WM_SETCURSOR) received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }

  // The messages received of the given kinds, in order.
  std::vector<Received> Only(std::initializer_list<UINT> kinds) const {
    std::vector<Received> out;
    for (const Received& r : received) {
      for (UINT k : kinds) {
        if (r.msg == k) out.push_back(r);
      }
    }
    return out;
  }

  // Looks up the window-table entry for m_hWnd and dereferences it, so the window must already be
  // created.
  Uint32 SdlId() const { return SDL_GetWindowID(kelplat::FindWindow(m_hWnd)->sdl); }

 protected:
  void Record(const char* name, UINT a, UINT b, UINT c) { calls.push_back({name, a, b, c}); }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    // Key state is read inside the handler, so tests see GetKeyState as of the message being
    // handled, not after the pump.
    shiftStateOnKeyDown.push_back(GetKeyState(VK_SHIFT));
    Record("KeyDown", nChar, nRepCnt, nFlags);
  }
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override { Record("KeyUp", nChar, nRepCnt, nFlags); }
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override { Record("SysKeyDown", nChar, nRepCnt, nFlags); }
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override { Record("Char", nChar, nRepCnt, nFlags); }
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override {
    // zDelta is sign-extended before the cast, so a delta of -240 is stored as its
    // two's-complement bits and reads back as -240 through int.
    Record("MouseWheel", nFlags, static_cast<UINT>(static_cast<int>(zDelta)), 0);
    wheelPoints.push_back(pt);
    return TRUE;
  }
  void OnMButtonDown(UINT nFlags, CPoint point) override { Record("MButtonDown", nFlags, point.x, point.y); }
  void OnMButtonUp(UINT nFlags, CPoint point) override { Record("MButtonUp", nFlags, point.x, point.y); }
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { Record("LButtonDblClk", nFlags, point.x, point.y); }
  void OnMouseLeave() override { Record("MouseLeave", 0, 0, 0); }
  void OnTimer(UINT_PTR nIDEvent) override { Record("Timer", static_cast<UINT>(nIDEvent), 0, 0); }

 public:
  std::vector<CPoint> wheelPoints;
};

// `repeat` marks the event as auto-repeat, which the keyboard tests expect to turn into the
// previous-state bit.
inline void PushKey(Uint32 windowId, bool down, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                    bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

inline void PushText(Uint32 windowId, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId;
  // At most size-1 bytes are copied and the last byte stays zero from `e{}`, so the text is always
  // terminated; longer input is cut, possibly inside a UTF-8 sequence.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

// The timestamp is set by the caller so tests can place presses inside or outside the double-click
// time.
inline void PushButton(Uint32 windowId, bool down, Uint8 button, int x, int y, Uint32 timestamp) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.timestamp = timestamp;
  SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);  // SDL_PushEvent would stamp its own time
}

inline void PushMotion(Uint32 windowId, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

}  // namespace keltest
