// The millisecond tick, the performance counter and Sleep, on the monotonic clock.
#include <chrono>
#include <thread>

#include <kelimage/platform/winbase.h>

namespace {

// steady_clock is CLOCK_MONOTONIC on Linux: it counts from the system's start, as the tick does.
std::chrono::nanoseconds SinceStart() { return std::chrono::steady_clock::now().time_since_epoch(); }

}  // namespace

ULONGLONG GetTickCount64() {
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(SinceStart()).count());
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

// One tick a nanosecond: the clock's own unit, so no rounding is added.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (lpFrequency == nullptr) return FALSE;
  lpFrequency->QuadPart = 1000000000;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (lpPerformanceCount == nullptr) return FALSE;
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(SinceStart().count());
  return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
  }
}
