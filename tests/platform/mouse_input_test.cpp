// Mouse messages from SDL events (offscreen driver): double clicks as the platform makes them,
// the middle button, the capture, the wheel in screen coordinates, and WM_MOUSELEAVE.
#include <gtest/gtest.h>

#include "platform/input_recorder.h"

namespace {

using keltest::PushButton;
using keltest::PushMotion;

// The fixture pumps creation and showing and clears `received`; TearDown releases any capture a
// test left behind.
class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wnd.Create("mouse", 100, 80));
    wnd.ShowWindow(SW_SHOW);
    KelPumpMessages();
    wnd.received.clear();
  }
  void TearDown() override { ReleaseCapture(); }

  keltest::InputRecorder wnd;
};

// Press times and places trace the rule: 1200 is 200 ms and 1 pixel after a plain press, so a
// double click; 1300 follows a double click, so plain; 1400 is 9 pixels away, plain; 2000 is 600
// ms later, past the 500 ms checked below, plain; 2100 is 100 ms and 2 pixels later, a double
// click.
TEST_F(MouseTest, SecondQuickPressIsADoubleClickAndTheThirdStartsAgain) {
  struct Press {
    Uint32 time;
    int x;
    UINT expected;
  };
  // Far apart in time or place, a press is a plain press.
  const Press presses[] = {{1000, 10, WM_LBUTTONDOWN}, {1200, 11, WM_LBUTTONDBLCLK}, {1300, 11, WM_LBUTTONDOWN},
                           {1400, 20, WM_LBUTTONDOWN}, {2000, 20, WM_LBUTTONDOWN},   {2100, 22, WM_LBUTTONDBLCLK}};
  for (const Press& p : presses) {
    PushButton(wnd.SdlId(), true, SDL_BUTTON_LEFT, p.x, 5, p.time);
    PushButton(wnd.SdlId(), false, SDL_BUTTON_LEFT, p.x, 5, p.time + 50);
  }
  KelPumpMessages();
  const auto got = wnd.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
  ASSERT_EQ(got.size(), 12u);
  for (size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[2 * i].msg, presses[i].expected);
    // wParam has MK_LBUTTON on the press, since the button is then down, and 0 on the release.
    EXPECT_EQ(got[2 * i].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(got[2 * i + 1].msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(got[2 * i + 1].wParam, 0u);
  }
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

// The handlers get client coordinates and the button flags: MK_MBUTTON on the press, 0 on the
// release.
TEST_F(MouseTest, MiddleButtonReachesItsHandlers) {
  PushButton(wnd.SdlId(), true, SDL_BUTTON_MIDDLE, 30, 40, 5000);
  PushButton(wnd.SdlId(), false, SDL_BUTTON_MIDDLE, 31, 41, 5100);
  KelPumpMessages();
  ASSERT_EQ(wnd.calls.size(), 2u);
  EXPECT_EQ(wnd.calls[0].name, "MButtonDown");
  EXPECT_EQ(wnd.calls[0].a, static_cast<UINT>(MK_MBUTTON));
  EXPECT_EQ(wnd.calls[0].b, 30u);
  EXPECT_EQ(wnd.calls[0].c, 40u);
  EXPECT_EQ(wnd.calls[1].name, "MButtonUp");
  EXPECT_EQ(wnd.calls[1].a, 0u);
}

// (150, -20) lies outside the 100x80 client area: the first round gives no move or release at all,
// the captured round gives both with those coordinates, the negative y read back through
// GET_Y_LPARAM.
TEST_F(MouseTest, OnlyTheCapturingWindowGetsReportsFromOutsideItsClientArea) {
  PushButton(wnd.SdlId(), true, SDL_BUTTON_LEFT, 50, 40, 9000);
  PushMotion(wnd.SdlId(), 150, -20);
  PushButton(wnd.SdlId(), false, SDL_BUTTON_LEFT, 150, -20, 9100);
  KelPumpMessages();
  EXPECT_EQ(wnd.Only({WM_MOUSEMOVE, WM_LBUTTONUP}).size(), 0u) << "without the capture, outside is nobody's";

  // SetCapture returns the previous holder of the capture, here none.
  EXPECT_EQ(SetCapture(wnd.GetSafeHwnd()), nullptr);
  EXPECT_EQ(GetCapture(), wnd.GetSafeHwnd());
  PushButton(wnd.SdlId(), true, SDL_BUTTON_LEFT, 50, 40, 12000);
  PushMotion(wnd.SdlId(), 150, -20);
  PushButton(wnd.SdlId(), false, SDL_BUTTON_LEFT, 150, -20, 12100);
  KelPumpMessages();
  const auto got = wnd.Only({WM_MOUSEMOVE, WM_LBUTTONUP});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 150);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), -20);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(GET_Y_LPARAM(got[1].lParam), -20);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // Releasing the capture sends WM_CAPTURECHANGED exactly once.
  EXPECT_EQ(wnd.Only({WM_CAPTURECHANGED}).size(), 1u);
}

// Destroying the capturing window must leave no capture behind.
TEST_F(MouseTest, CaptureEndsWithTheWindow) {
  keltest::InputRecorder other;
  ASSERT_TRUE(other.Create("other", 20, 20));
  SetCapture(other.GetSafeHwnd());
  other.DestroyWindow();
  EXPECT_EQ(GetCapture(), nullptr);
}

// Each notch is WHEEL_DELTA, so y = -2 gives -240; the handler's point is the event's client
// position converted to screen coordinates.
TEST_F(MouseTest, WheelNotchesAreMultiplesOfWheelDeltaAtTheScreenPoint) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = wnd.SdlId();
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.mouseX = 12;
  e.wheel.mouseY = 34;
  SDL_PushEvent(&e);
  e.wheel.y = -2;
  e.wheel.preciseY = -2.0f;
  SDL_PushEvent(&e);
  KelPumpMessages();
  ASSERT_EQ(wnd.calls.size(), 2u);
  EXPECT_EQ(static_cast<int>(wnd.calls[0].b), WHEEL_DELTA);
  EXPECT_EQ(static_cast<int>(wnd.calls[1].b), -2 * WHEEL_DELTA);
  POINT screen{12, 34};
  ClientToScreen(wnd.GetSafeHwnd(), &screen);
  EXPECT_EQ(wnd.wheelPoints[0].x, screen.x);
  EXPECT_EQ(wnd.wheelPoints[0].y, screen.y);
  const auto raw = wnd.Only({WM_MOUSEWHEEL});
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(raw[1].wParam), -240);
}

TEST_F(MouseTest, LeaveComesOncePerTrackingAndAtOnceWhenThePointerIsElsewhere) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, wnd.GetSafeHwnd(), HOVER_DEFAULT};
  // The offscreen pointer is over no window: the leave is posted at once.
  ASSERT_TRUE(TrackMouseEvent(&track));
  // The leave is posted, so it arrives only when the loop is pumped.
  EXPECT_EQ(wnd.Only({WM_MOUSELEAVE}).size(), 0u) << "posted, not sent";
  KelPumpMessages();
  EXPECT_EQ(wnd.Only({WM_MOUSELEAVE}).size(), 1u);
  ASSERT_EQ(wnd.calls.size(), 1u);
  EXPECT_EQ(wnd.calls[0].name, "MouseLeave");

  // A desktop's leave without tracking goes unannounced.
  SDL_Event leave{};
  // Without tracking in force (the first leave used it up), a desktop leave adds no WM_MOUSELEAVE:
  // the count stays 1.
  leave.type = SDL_WINDOWEVENT;
  leave.window.windowID = wnd.SdlId();
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  KelPumpMessages();
  EXPECT_EQ(wnd.Only({WM_MOUSELEAVE}).size(), 1u);

  // A wrong cbSize makes TrackMouseEvent fail.
  track.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&track));
}

// Standard cursors come back as the same handle on every load, by name or by number, and are
// distinct from one another; unknown numbers and names give null, and SetCursor returns the cursor
// it replaces.
TEST(Cursor, StandardCursorsAreSharedHandlesAndOthersAreNotFound) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, arrow);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)), hand);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1234)), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "my cursor"), nullptr);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(hand), arrow);
  EXPECT_EQ(GetCursor(), hand);
  EXPECT_EQ(SetCursor(arrow), hand);
}

}  // namespace
