// Window timers. A timer is due every `period` milliseconds from when it was set; a timer
// that is late fires once and its next time is counted from the time it was due, or from
// now when it fell a whole period behind, so a busy loop never gets a burst of WM_TIMER.
#include <algorithm>
#include <chrono>
#include <vector>

#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  HWND window;  // null: a timer of the thread, which only a procedure can receive
  UINT_PTR id;
  std::chrono::milliseconds period;
  TIMERPROC proc;
  Clock::time_point due;
};

struct TimerTable {
  std::vector<Timer> timers;
  UINT_PTR nextThreadId = 0x7FF0;
};

TimerTable& table() {
  static TimerTable* instance = new TimerTable();  // lives to the end of the process
  return *instance;
}

Timer* FindTimer(HWND window, UINT_PTR id) {
  for (Timer& timer : table().timers) {
    if (timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

void Deliver(HWND window, UINT_PTR id, TIMERPROC proc) {
  if (proc != nullptr) {
    proc(window, WM_TIMER, id, GetTickCount());
  } else if (window != nullptr) {
    SendMessageA(window, WM_TIMER, id, 0);
  }
}

}  // namespace

void FireDueTimers() {
  const Clock::time_point now = Clock::now();
  // Handlers may set and kill timers: pick the due ones first, then look each up again.
  std::vector<std::pair<HWND, UINT_PTR>> due;
  for (const Timer& timer : table().timers) {
    if (timer.due <= now) due.emplace_back(timer.window, timer.id);
  }
  for (const auto& [window, id] : due) {
    Timer* timer = FindTimer(window, id);
    if (timer == nullptr || timer->due > now) continue;
    timer->due += timer->period;
    if (timer->due <= now) timer->due = now + timer->period;
    Deliver(window, id, timer->proc);
  }
}

// The platform's timers are flags, not queued messages: a due timer gives one WM_TIMER however
// late it is, and taking that message is what fires it.
bool TakeDueTimer(const MessageFilter& filter, bool remove, MSG* out) {
  const Clock::time_point now = Clock::now();
  for (Timer& timer : table().timers) {
    if (timer.due > now || !filter.Accepts(timer.window, WM_TIMER)) continue;
    // A thread timer without a procedure has no one to go to but the thread's loop.
    *out = MSG{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), 0, POINT{0, 0}};
    if (remove) {
      timer.due += timer.period;
      if (timer.due <= now) timer.due = now + timer.period;
    }
    return true;
  }
  return false;
}

bool TimerHasProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  const Timer* timer = FindTimer(hwnd, id);
  return timer != nullptr && timer->proc == proc;
}

int MillisecondsToNextTimer() {
  int wait = MillisecondsToHover();
  const Clock::time_point now = Clock::now();
  for (const Timer& timer : table().timers) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(timer.due - now).count();
    const int ms = left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, USER_TIMER_MAXIMUM));
    wait = wait < 0 ? ms : std::min(wait, ms);
  }
  return wait;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = table().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.window == hwnd; }),
               timers.end());
}

}  // namespace kelplat

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd != nullptr && !IsWindow(hWnd)) return 0;
  const UINT period = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const auto due = kelplat::Clock::now() + std::chrono::milliseconds(period);
  kelplat::TimerTable& table = kelplat::table();
  UINT_PTR id = nIDEvent;
  if (hWnd == nullptr && (nIDEvent == 0 || kelplat::FindTimer(nullptr, nIDEvent) == nullptr)) {
    // A thread timer gets a new identifier unless it names one of its own to replace.
    do {
      id = table.nextThreadId++;
    } while (id == 0 || kelplat::FindTimer(nullptr, id) != nullptr);
  }
  if (kelplat::Timer* timer = kelplat::FindTimer(hWnd, id)) {
    *timer = kelplat::Timer{hWnd, id, std::chrono::milliseconds(period), lpTimerFunc, due};
  } else {
    table.timers.push_back(kelplat::Timer{hWnd, id, std::chrono::milliseconds(period), lpTimerFunc, due});
  }
  // The platform answers a window timer with a non-zero value; identifier 0 is valid too.
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& timers = kelplat::table().timers;
  const auto found = std::find_if(timers.begin(), timers.end(), [&](const kelplat::Timer& t) {
    return t.window == hWnd && t.id == uIDEvent;
  });
  if (found == timers.end()) return FALSE;
  timers.erase(found);
  return TRUE;
}
