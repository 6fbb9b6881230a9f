// Real X input through a real window: under Xvfb, xdotool synthesises keys, clicks, wheel
// turns and pointer moves, and the handlers must see the platform's codes and coordinates.
// Runs only when tests/platform/xvfb_input.sh starts it (KELIMAGE_XVFB_INPUT=1, the x11
// driver); elsewhere it is skipped. Waits poll for the expected message with a wide deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/input_recorder.h"

// After the platform headers: the X11 headers behind it define macros such as Status.
#include <SDL_syswm.h>

namespace {

constexpr int kLeft = 100, kTop = 100;  // the window's client area on the screen

class XvfbInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KELIMAGE_XVFB_INPUT") == nullptr) GTEST_SKIP() << "run by tests/platform/xvfb_input.sh";
    ASSERT_TRUE(wnd.Create("xvfb input", 200, 150));
    wnd.MoveWindow(kLeft, kTop, 200, 150);
    wnd.ShowWindow(SW_SHOW);
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(kelplat::FindWindow(wnd.GetSafeHwnd())->sdl, &info));
    xid = std::to_string(info.info.x11.window);
    Xdotool("windowfocus --sync " + xid);
    KelPumpMessages();
    wnd.received.clear();
    wnd.calls.clear();
  }
  void TearDown() override {
    ReleaseCapture();
    // xdotool's --sync waits until the pointer moves (15 s at most), so a pointer left there by
    // the test before would stall the run: it is first put one pixel beside.
    if (!xid.empty()) Xdotool("mousemove 789 589 mousemove --sync 790 590");
  }

  static void Xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
  }

  // Pumps until `done` holds; the deadline is far beyond what the messages need.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      KelPumpMessages();
      SDL_Delay(2);
    }
    return done();
  }
  bool Received(UINT msg, size_t count = 1) {
    return PumpUntil([&] { return wnd.Only({msg}).size() >= count; });
  }

  keltest::InputRecorder wnd;
  std::string xid;
};

TEST_F(XvfbInput, KeysAndTypedText) {
  Xdotool("key --delay 20 Left Return a shift+a F1 alt+x");
  // Eight releases; xdotool lets go of a modifier before the key it modifies.
  ASSERT_TRUE(PumpUntil([&] { return wnd.Only({WM_KEYUP, WM_SYSKEYUP}).size() >= 8; }));
  const auto downs = wnd.Only({WM_KEYDOWN, WM_SYSKEYDOWN});
  std::vector<WPARAM> keys;
  for (const auto& d : downs) keys.push_back(d.wParam);
  const std::vector<WPARAM> expected = {VK_LEFT, VK_RETURN, 'A', VK_SHIFT, 'A', VK_F1, VK_MENU, 'X'};
  EXPECT_EQ(keys, expected);
  // The left arrow: repeat count 1, scan code 0x4B, extended.
  EXPECT_EQ(downs[0].lParam, static_cast<LPARAM>(1 | (0x4B << 16) | (1 << 24)));
  EXPECT_EQ(downs.back().msg, static_cast<UINT>(WM_SYSKEYDOWN));
  std::vector<WPARAM> typed;
  for (const auto& c : wnd.Only({WM_CHAR, WM_SYSCHAR})) typed.push_back(c.wParam);
  EXPECT_EQ(typed, (std::vector<WPARAM>{'\r', 'a', 'A', 'x'}));
  const auto ups = wnd.Only({WM_KEYUP});
  ASSERT_FALSE(ups.empty());
  EXPECT_EQ(static_cast<DWORD>(ups[0].lParam) >> 30, 3u);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(XvfbInput, MiddleButtonWheelAndDoubleClick) {
  Xdotool("mousemove --sync " + std::to_string(kLeft + 50) + " " + std::to_string(kTop + 30));
  ASSERT_TRUE(Received(WM_MOUSEMOVE));
  Xdotool("click 2 click 4 click 5");
  ASSERT_TRUE(Received(WM_MOUSEWHEEL, 2));
  ASSERT_GE(wnd.calls.size(), 4u);
  EXPECT_EQ(wnd.calls[0].name, "MButtonDown");
  EXPECT_EQ(wnd.calls[0].a, static_cast<UINT>(MK_MBUTTON));
  EXPECT_EQ(wnd.calls[0].b, 50u);
  EXPECT_EQ(wnd.calls[0].c, 30u);
  EXPECT_EQ(wnd.calls[1].name, "MButtonUp");
  EXPECT_EQ(static_cast<int>(wnd.calls[2].b), WHEEL_DELTA);
  EXPECT_EQ(static_cast<int>(wnd.calls[3].b), -WHEEL_DELTA);
  EXPECT_EQ(wnd.wheelPoints[0].x, kLeft + 50);
  EXPECT_EQ(wnd.wheelPoints[0].y, kTop + 30);

  wnd.received.clear();
  Xdotool("click --repeat 2 --delay 60 1");
  ASSERT_TRUE(Received(WM_LBUTTONUP, 2));
  const auto clicks = wnd.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
  std::vector<UINT> kinds;
  for (const auto& c : clicks) kinds.push_back(c.msg);
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  EXPECT_EQ(clicks[2].lParam, MAKELPARAM(50, 30));
}

TEST_F(XvfbInput, CapturedWindowKeepsTheDragOutsideItsClientArea) {
  Xdotool("mousemove --sync " + std::to_string(kLeft + 20) + " " + std::to_string(kTop + 20) + " mousedown 1");
  ASSERT_TRUE(Received(WM_LBUTTONDOWN));
  wnd.SetCapture();
  Xdotool("mousemove --sync " + std::to_string(kLeft + 300) + " " + std::to_string(kTop + 250) + " mouseup 1");
  ASSERT_TRUE(Received(WM_LBUTTONUP));
  const auto moves = wnd.Only({WM_MOUSEMOVE});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().lParam, MAKELPARAM(300, 250));
  EXPECT_EQ(moves.back().wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(wnd.Only({WM_LBUTTONUP})[0].lParam, MAKELPARAM(300, 250));
}

TEST_F(XvfbInput, LeavingTheWindowSendsOneMouseLeave) {
  Xdotool("mousemove --sync " + std::to_string(kLeft + 40) + " " + std::to_string(kTop + 40));
  ASSERT_TRUE(Received(WM_MOUSEMOVE));
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, wnd.GetSafeHwnd(), HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  KelPumpMessages();
  EXPECT_TRUE(wnd.Only({WM_MOUSELEAVE}).empty()) << "the pointer is still over the window";
  Xdotool("mousemove --sync 600 500");
  ASSERT_TRUE(Received(WM_MOUSELEAVE));
  // Back in and out again without tracking: no second leave.
  Xdotool("mousemove --sync " + std::to_string(kLeft + 40) + " " + std::to_string(kTop + 40));
  ASSERT_TRUE(Received(WM_MOUSEMOVE, 2));
  Xdotool("mousemove --sync 600 500");
  // X keeps the order of events: once the next move inside has come, any leave would have too.
  Xdotool("mousemove --sync " + std::to_string(kLeft + 60) + " " + std::to_string(kTop + 60));
  ASSERT_TRUE(Received(WM_MOUSEMOVE, 3));
  EXPECT_EQ(wnd.Only({WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(XvfbInput, RestingPointerSendsOneMouseHover) {
  Xdotool("mousemove --sync " + std::to_string(kLeft + 70) + " " + std::to_string(kTop + 50));
  ASSERT_TRUE(Received(WM_MOUSEMOVE));
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, wnd.GetSafeHwnd(), 50};
  ASSERT_TRUE(TrackMouseEvent(&track));
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, static_cast<DWORD>(TME_HOVER));
  EXPECT_EQ(query.hwndTrack, wnd.GetSafeHwnd());
  ASSERT_TRUE(Received(WM_MOUSEHOVER));
  EXPECT_EQ(wnd.Only({WM_MOUSEHOVER})[0].lParam, MAKELPARAM(70, 50));
  query.dwFlags = TME_QUERY;
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, 0u) << "one hover per tracking";
}

// Presses `key` in the dialog titled `caption` once it shows, from the background, giving up
// after 30 s. The dialog is found with xwininfo: xdotool's search does not read the title as
// SDL's dialog stores it.
void PressInDialogWhenShown(const std::string& caption, const char* key) {
  const std::string finder = "(for i in $(seq 300); do w=$(xwininfo -root -tree | awk '/\"" + caption +
                             "\"/ {print $1; exit}'); if [ -n \"$w\" ]; then exec xdotool windowfocus $w key " + key +
                             "; fi; sleep 0.1; done) &";
  ASSERT_EQ(std::system(finder.c_str()), 0);
}

// With a display the message box is a real dialog: Return answers with the default button, and
// Escape answers Cancel where the default is OK (the answer without a dialog), with an owner
// window and without.
TEST_F(XvfbInput, MessageBoxIsADialogAnsweredByItsKeys) {
  PressInDialogWhenShown("Question for xdotool", "Return");
  EXPECT_EQ(MessageBoxA(wnd.GetSafeHwnd(), "Answer?", "Question for xdotool", MB_YESNO | MB_DEFBUTTON2), IDNO);
  PressInDialogWhenShown("Escape for xdotool", "Escape");
  EXPECT_EQ(MessageBoxA(nullptr, "Cancel?", "Escape for xdotool", MB_OKCANCEL), IDCANCEL) << "no dialog was shown";
}

}  // namespace
