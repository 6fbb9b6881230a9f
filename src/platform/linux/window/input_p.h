#pragma once
// What the message loop hands to the input, timer and posting modules, and what they keep
// per window. Everything runs on the UI thread.
#include <SDL.h>

#include <kelimage/platform/windef.h>

namespace kelplat {

// Keyboard: SDL key and text events become WM_KEYDOWN / WM_KEYUP / WM_CHAR (or their WM_SYS*
// forms while Alt is held) for the focused window.
void DispatchKeyEvent(const SDL_KeyboardEvent& e);
void DispatchTextEvent(const SDL_TextInputEvent& e);
// Our own record of which keys are down, as of the messages dispatched so far.
void SetKeyDown(int vk, bool down);
bool IsKeyDown(int vk);
// MK_* flags from that record: buttons and Shift / Ctrl.
WPARAM MouseKeyFlags();
// The focus moved to `hwnd` (null: away from our windows); sends WM_KILLFOCUS / WM_SETFOCUS.
void MoveFocus(HWND hwnd);

// Mouse: motion, buttons (double clicks included), wheel, capture and leave tracking.
void DispatchMouseMotion(const SDL_MouseMotionEvent& e);
void DispatchMouseButton(const SDL_MouseButtonEvent& e);
void DispatchMouseWheel(const SDL_MouseWheelEvent& e);
void PointerLeftWindow(HWND hwnd);
void PointerRested();  // checks the hover tracking; called by the loop each round
int MillisecondsToHover();  // -1: no hover tracked

// Timers.
void FireDueTimers();
// Milliseconds until the next timer (or hover check) is due, 0 when one is due now, -1 when none.
int MillisecondsToNextTimer();

// Posted messages, delivered at the start of each round of the loop.
bool DeliverPostedMessages();
bool HasPostedMessages();

// A window is being destroyed: its timers, posted messages, focus, capture and tracking go.
void KillWindowTimers(HWND hwnd);
void ForgetWindowInput(HWND hwnd);
void ForgetKeyboardFocus(HWND hwnd);
void ForgetPostedMessages(HWND hwnd);

}  // namespace kelplat
