// Timers: WM_TIMER at the period (never early; late only by the loop's own delay, checked
// with a wide margin), the procedure forms, replacement, and the end of a timer when it is
// killed or its window dies. Also the tick and the performance counter.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/input_recorder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts its WM_TIMERs and ends the loop after `limit` of them.
class TickingWnd : public CWnd {
 public:
  std::vector<Clock::time_point> ticks;
  std::vector<UINT_PTR> ids;
  size_t limit = 0;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override {
    ticks.push_back(Clock::now());
    ids.push_back(nIDEvent);
    if (ticks.size() == limit) PostQuitMessage(0);
  }
};

std::vector<std::pair<HWND, UINT_PTR>> procCalls;
void CALLBACK RecordProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
  EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
  procCalls.emplace_back(hwnd, id);
  if (procCalls.size() == 3) PostQuitMessage(0);
}

TEST(Timer, FiresAtItsPeriodAndNeverEarly) {
  TickingWnd wnd;
  ASSERT_TRUE(wnd.Create("timer", 16, 16));
  wnd.limit = 10;
  const auto start = Clock::now();
  EXPECT_EQ(wnd.SetTimer(7, 20, nullptr), 7u);
  EXPECT_EQ(KelRunMessageLoop(), 0);
  ASSERT_EQ(wnd.ticks.size(), 10u);
  for (UINT_PTR id : wnd.ids) EXPECT_EQ(id, 7u);
  // Each tick is due 20 ms after the one before: ten of them take at least 200 ms.
  EXPECT_GE(wnd.ticks.back() - start, std::chrono::milliseconds(200));
  // A generous bound that only a timer firing at the wrong period would cross.
  EXPECT_LT(wnd.ticks.back() - start, std::chrono::seconds(10));
  EXPECT_TRUE(wnd.KillTimer(7));
  EXPECT_FALSE(wnd.KillTimer(7));
}

TEST(Timer, KilledTimerAndDeadWindowGetNoMore) {
  TickingWnd wnd, doomed;
  ASSERT_TRUE(wnd.Create("stays", 16, 16));
  ASSERT_TRUE(doomed.Create("goes", 16, 16));
  wnd.SetTimer(1, 10, nullptr);
  wnd.SetTimer(2, 10, nullptr);
  doomed.SetTimer(1, 10, nullptr);
  EXPECT_TRUE(wnd.KillTimer(2));
  const HWND gone = doomed.GetSafeHwnd();
  doomed.DestroyWindow();
  EXPECT_FALSE(KillTimer(gone, 1)) << "the window's timers died with it";
  EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), 0u);
  wnd.limit = 5;
  KelRunMessageLoop();
  for (UINT_PTR id : wnd.ids) EXPECT_EQ(id, 1u);
  EXPECT_TRUE(doomed.ticks.empty());
  wnd.DestroyWindow();
}

TEST(Timer, ProcedureFormsAndReplacement) {
  TickingWnd wnd;
  ASSERT_TRUE(wnd.Create("proc", 16, 16));
  procCalls.clear();
  // The same identifier again replaces the timer: one timer, now with the procedure.
  wnd.SetTimer(3, 5000, nullptr);
  EXPECT_EQ(wnd.SetTimer(3, 10, RecordProc), 3u);
  KelRunMessageLoop();
  ASSERT_EQ(procCalls.size(), 3u);
  for (const auto& call : procCalls) EXPECT_EQ(call, std::make_pair(wnd.GetSafeHwnd(), UINT_PTR{3}));
  EXPECT_TRUE(wnd.ticks.empty()) << "a procedure takes the place of WM_TIMER";
  wnd.KillTimer(3);

  // Without a window: a new identifier, handed to the procedure with a null window.
  procCalls.clear();
  const UINT_PTR id = SetTimer(nullptr, 0, 10, RecordProc);
  EXPECT_NE(id, 0u);
  KelRunMessageLoop();
  ASSERT_EQ(procCalls.size(), 3u);
  EXPECT_EQ(procCalls[0], std::make_pair(HWND{nullptr}, id));
  EXPECT_TRUE(KillTimer(nullptr, id));
  wnd.DestroyWindow();
}

TEST(Timer, SelfInvalidatingPaintsDoNotStarveTimers) {
  class Busy : public TickingWnd {
   protected:
    void OnPaint() override {
      CPaintDC dc(this);
      Invalidate(FALSE);
    }
  } wnd;
  ASSERT_TRUE(wnd.Create("busy", 16, 16));
  wnd.ShowWindow(SW_SHOW);
  wnd.limit = 3;
  wnd.SetTimer(1, 10, nullptr);
  KelRunMessageLoop();
  EXPECT_EQ(wnd.ticks.size(), 3u);
  wnd.DestroyWindow();
}

TEST(Time, TickAndPerformanceCounterMoveTogether) {
  LARGE_INTEGER frequency{}, before{}, after{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_GT(frequency.QuadPart, 0);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  const ULONGLONG tick = GetTickCount64();
  QueryPerformanceCounter(&before);
  Sleep(20);
  QueryPerformanceCounter(&after);
  EXPECT_GE((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 20);
  EXPECT_GE(GetTickCount64() - tick, 19u);  // the tick is whole milliseconds
  EXPECT_EQ(static_cast<DWORD>(GetTickCount64()) - GetTickCount(), 0u);
}

}  // namespace
