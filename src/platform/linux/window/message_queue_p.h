#pragma once
// What GetMessage / PeekMessage ask of the posted messages, the quit flag, the timers and the
// input modules. Everything runs on the UI thread.
#include <SDL.h>

#include <kelimage/platform/winuser.h>

namespace kelplat {

// A message filter of GetMessage / PeekMessage: window (null: any; (HWND)-1: the thread's own,
// hwnd null) and a range of messages (0, 0: all).
struct MessageFilter {
  HWND window;
  UINT first;
  UINT last;
  bool Accepts(HWND hwnd, UINT message) const;
};

// The oldest posted message that passes the filter.
bool TakePostedMessage(const MessageFilter& filter, bool remove, MSG* out);
// PostQuitMessage was called and its WM_QUIT not yet taken.
bool QuitPending(int* code);
void ClearQuit();
// A due timer's WM_TIMER (lParam its procedure); taking it counts as firing it.
bool TakeDueTimer(const MessageFilter& filter, bool remove, MSG* out);
bool TimerHasProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
// One SDL event turned into window messages (message_loop.cpp).
void DispatchSdlEvent(const SDL_Event& event);

// Input messages: sent at once by KelRunMessageLoop / KelPumpMessages, queued while GetMessage /
// PeekMessage read SDL. A typed character is queued behind its key and comes out only if
// TranslateMessage was given that key.
void DeliverInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DeliverTypedCharacter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ForgetQueuedInput(HWND hwnd);
// What TranslateMessage types for a key message that did not come from the desktop.
unsigned CharacterOfKey(unsigned vk);

}  // namespace kelplat
