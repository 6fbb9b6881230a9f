// Posted messages: a destroyed window's messages leave the queue in one pass that keeps the
// order of the others, and the loop hands those out in posting order.
#include <gtest/gtest.h>

#include <vector>

#include <kelimage/KelImage.h>

#include "window/posted_queue_p.h"

namespace {

// Counts every copy and move of a queued message, the work the queue spends on it.
struct Counted {
  static long transfers;
  int owner = 0;
  int serial = 0;
  Counted(int o, int s) : owner(o), serial(s) {}
  Counted(const Counted& o) : owner(o.owner), serial(o.serial) { ++transfers; }
  Counted(Counted&& o) noexcept : owner(o.owner), serial(o.serial) { ++transfers; }
  Counted& operator=(const Counted& o) {
    owner = o.owner, serial = o.serial, ++transfers;
    return *this;
  }
  Counted& operator=(Counted&& o) noexcept {
    owner = o.owner, serial = o.serial, ++transfers;
    return *this;
  }
};
long Counted::transfers = 0;

// Dropping the messages of one owner moves each survivor at most once, whether the owner's
// messages are interleaved with the others' or form one block in the middle.
TEST(PostedMessages, ForgettingAWindowMovesEachOtherMessageAtMostOnce) {
  constexpr int kMessages = 20000;
  struct Layout {
    const char* name;
    bool (*doomed)(int serial);
  };
  const Layout layouts[] = {
      {"interleaved", [](int serial) { return serial % 2 == 1; }},
      {"block in the middle", [](int serial) { return serial >= kMessages / 4 && serial < kMessages * 3 / 4; }},
      {"all but the first", [](int serial) { return serial > 0; }},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    kelplat::PostedQueue<Counted> queue;
    for (int serial = 0; serial < kMessages; ++serial) queue.Push(Counted(layout.doomed(serial) ? 1 : 2, serial));
    Counted::transfers = 0;
    queue.RemoveIf([](const Counted& m) { return m.owner == 1; });
    EXPECT_LE(Counted::transfers, kMessages);

    std::vector<int> left;
    for (const Counted& m : queue.TakeAll()) left.push_back(m.serial);
    std::vector<int> expected;
    for (int serial = 0; serial < kMessages; ++serial) {
      if (!layout.doomed(serial)) expected.push_back(serial);
    }
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(queue.Empty());
  }
}

class CountingWnd : public CWnd {
 public:
  std::vector<WPARAM> commands;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// 400,000 messages for two windows in turn: destroying one leaves the other's 200,000, which
// the loop delivers in posting order; none reaches the destroyed window.
TEST(PostedMessages, DestroyingAWindowKeepsTheOthersInOrder) {
  CountingWnd gone, kept;
  ASSERT_TRUE(gone.Create("gone", 16, 16));
  ASSERT_TRUE(kept.Create("kept", 16, 16));
  constexpr WPARAM kMessages = 400000;
  for (WPARAM k = 0; k < kMessages; ++k) {
    ASSERT_TRUE(PostMessageA(k % 2 == 0 ? gone.m_hWnd : kept.m_hWnd, WM_COMMAND, k, 0));
  }
  ASSERT_TRUE(gone.DestroyWindow());
  KelPumpMessages();
  EXPECT_TRUE(gone.commands.empty());
  ASSERT_EQ(kept.commands.size(), kMessages / 2);
  for (WPARAM i = 0; i < kMessages / 2; ++i) ASSERT_EQ(kept.commands[i], 2 * i + 1) << i;
  EXPECT_TRUE(kept.DestroyWindow());
}

}  // namespace

namespace {

// Posts a second message and quits while handling the first.
class QuittingWnd : public CWnd {
 public:
  std::vector<WPARAM> commands;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(wParam);
      if (wParam == 1) {
        ::PostMessageA(m_hWnd, WM_COMMAND, 2, 0);
        PostQuitMessage(3);
        ::PostMessageA(m_hWnd, WM_COMMAND, 3, 0);
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(PostedMessages, QuitComesAfterThePostedMessages) {
  QuittingWnd wnd;
  ASSERT_TRUE(wnd.Create("quit", 16, 16));
  ASSERT_TRUE(PostMessageA(wnd.m_hWnd, WM_COMMAND, 1, 0));
  EXPECT_EQ(KelRunMessageLoop(), 3);
  EXPECT_EQ(wnd.commands, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_TRUE(wnd.DestroyWindow());
}

}  // namespace
