// The classic loop: GetMessage / PeekMessage take messages out of the thread's queue in the
// platform's order (posted, WM_QUIT, input, WM_PAINT, WM_TIMER); TranslateMessage releases the
// characters a key typed; DispatchMessage calls the window procedure. While a program takes
// its messages this way, input from SDL is queued here instead of being sent at once.
#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

struct InputMessage {
  MSG msg;
  unsigned long long keySeq;  // a typed character: the key-down that typed it (0: none)
  bool typed;
};

struct InputQueue {
  std::deque<InputMessage> messages;
  bool queueing = false;             // SDL events are being turned into queued input
  unsigned long long lastKeySeq = 0;  // the last key-down queued
  unsigned long long takenKeySeq = 0;  // the last key-down taken out of the queue
  MSG takenKey{};
  unsigned long long translatedKeySeq = 0;  // the last key-down TranslateMessage was given
};

InputQueue& input() {
  static auto* instance = new InputQueue();  // lives to the end of the process
  return *instance;
}

bool IsKeyDownMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  return msg;
}

// Turns what SDL has waiting into messages: input is queued, the rest is sent as it comes.
void PumpSdlEvents() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  input().queueing = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) DispatchSdlEvent(event);
  PointerRested();
  input().queueing = false;
}

bool TakeInput(const MessageFilter& filter, bool remove, MSG* out) {
  auto& q = input();
  for (auto it = q.messages.begin(); it != q.messages.end();) {
    if (!filter.Accepts(it->msg.hwnd, it->msg.message)) {
      ++it;
      continue;
    }
    // A typed character exists only if its key was translated.
    if (it->typed && it->keySeq != 0 && it->keySeq != q.translatedKeySeq) {
      it = remove ? q.messages.erase(it) : it + 1;
      continue;
    }
    *out = it->msg;
    if (remove) {
      if (IsKeyDownMessage(it->msg.message)) {
        q.takenKeySeq = it->keySeq;
        q.takenKey = it->msg;
      }
      q.messages.erase(it);
    }
    return true;
  }
  return false;
}

bool TakePaint(const MessageFilter& filter, MSG* out) {
  for (HWND hwnd : AllWindows()) {
    const WindowRecord* window = FindWindow(hwnd);
    if (window != nullptr && window->invalid && filter.Accepts(hwnd, WM_PAINT)) {
      *out = MakeMsg(hwnd, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

bool Peek(MSG* msg, HWND hWnd, UINT first, UINT last, UINT removeFlags) {
  const MessageFilter filter{hWnd, first, last};
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  PumpSdlEvents();
  MSG found{};
  int quitCode = 0;
  if (TakePostedMessage(filter, remove, &found)) {
  } else if (QuitPending(&quitCode)) {
    found = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
    if (remove) ClearQuit();
  } else if (!TakeInput(filter, remove, &found) && !TakePaint(filter, &found) &&
             !TakeDueTimer(filter, remove, &found)) {
    return false;
  }
  if (found.time == 0) {
    const MSG stamped = MakeMsg(found.hwnd, found.message, found.wParam, found.lParam);
    found.time = stamped.time;
    found.pt = stamped.pt;
  }
  if (msg != nullptr) *msg = found;
  return true;
}

// Sleeps until SDL has an event or the next timer is due.
void WaitForMessage() {
  const int wait = MillisecondsToNextTimer();
  if (wait == 0) return;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_WaitEventTimeout(nullptr, wait < 0 ? 1000 : wait);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(wait < 0 ? 1000 : wait));
  }
}

}  // namespace

// The character a virtual key types on its own (letters by Shift and Caps Lock, digits, space
// and the control keys); 0 for keys that type nothing this way.
unsigned CharacterOfKey(unsigned vk) {
  if (vk >= 'A' && vk <= 'Z') {
    const bool upper = ((GetKeyState(VK_SHIFT) < 0) != ((GetKeyState(VK_CAPITAL) & 1) != 0));
    return upper ? vk : vk - 'A' + 'a';
  }
  if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return vk;
  switch (vk) {
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

bool MessageFilter::Accepts(HWND hwnd, UINT message) const {
  if (window == reinterpret_cast<HWND>(-1)) {
    if (hwnd != nullptr) return false;
  } else if (window != nullptr && hwnd != window) {
    return false;
  }
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

void DeliverInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& q = input();
  if (!q.queueing) {
    SendMessageA(hwnd, message, wParam, lParam);
    return;
  }
  const bool keyDown = IsKeyDownMessage(message);
  if (keyDown) ++q.lastKeySeq;
  q.messages.push_back(InputMessage{MakeMsg(hwnd, message, wParam, lParam), keyDown ? q.lastKeySeq : 0, false});
}

void DeliverTypedCharacter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& q = input();
  if (!q.queueing) {
    SendMessageA(hwnd, message, wParam, lParam);
    return;
  }
  q.messages.push_back(InputMessage{MakeMsg(hwnd, message, wParam, lParam), q.lastKeySeq, true});
}

void ForgetQueuedInput(HWND hwnd) {
  auto& messages = input().messages;
  for (auto it = messages.begin(); it != messages.end();) it = it->msg.hwnd == hwnd ? messages.erase(it) : it + 1;
}

}  // namespace kelplat

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  return kelplat::Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg) ? TRUE : FALSE;
}

BOOL PeekMessageW(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  return PeekMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

BOOL GetMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) return -1;
  if (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && !IsWindow(hWnd)) return -1;
  while (!kelplat::Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) kelplat::WaitForMessage();
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL GetMessageW(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return GetMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) return FALSE;
  const UINT message = lpMsg->message;
  if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN && message != WM_SYSKEYUP) return FALSE;
  auto& q = kelplat::input();
  const MSG& taken = q.takenKey;
  if (!kelplat::IsKeyDownMessage(message)) return TRUE;
  if (taken.hwnd == lpMsg->hwnd && taken.message == message && taken.wParam == lpMsg->wParam &&
      taken.lParam == lpMsg->lParam) {
    q.translatedKeySeq = q.takenKeySeq;  // the characters the desktop typed with it follow
  } else if (const unsigned character = kelplat::CharacterOfKey(static_cast<unsigned>(lpMsg->wParam))) {
    // A key message the program made itself: the character its key types, posted as on the platform.
    PostMessageA(lpMsg->hwnd, message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, character, lpMsg->lParam);
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
  if (lpMsg == nullptr) return 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
    const auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    // Only a timer that has this procedure calls it: lParam is not trusted as code.
    if (kelplat::TimerHasProc(lpMsg->hwnd, lpMsg->wParam, proc)) proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
    return 0;
  }
  return SendMessageA(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT DispatchMessageW(const MSG* lpMsg) { return DispatchMessageA(lpMsg); }

DWORD GetCurrentThreadId() {
  static const DWORD id = static_cast<DWORD>(std::hash<std::thread::id>()(std::this_thread::get_id()) | 1);
  return id;
}

BOOL PostThreadMessageA(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (idThread != GetCurrentThreadId()) return FALSE;
  return PostMessageA(nullptr, msg, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageA(idThread, msg, wParam, lParam);
}
