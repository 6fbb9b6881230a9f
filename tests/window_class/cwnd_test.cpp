// CWnd as a host sees it, on both platforms: the members and handlers one header declares for
// Linux and Windows alike, each reaching the platform, and Default() passing on the right message.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <kelimage/platform/afxwin.h>

namespace {

struct HandlerCall {
  std::string handler;
  UINT a;
  UINT b;
  POINT point;

  bool operator==(const HandlerCall& o) const {
    return handler == o.handler && a == o.a && b == o.b && point.x == o.point.x && point.y == o.point.y;
  }
};

void PrintTo(const HandlerCall& call, std::ostream* os) {
  *os << call.handler << "(" << call.a << ", " << call.b << ", {" << call.point.x << ", " << call.point.y << "})";
}

class RecordingWnd : public CWnd {
 public:
  std::vector<HandlerCall> calls;
  CWnd* focusPeer = nullptr;
  bool nestTimerInSetCursor = false;

 protected:
  void Record(const char* name, UINT a, UINT b, CPoint point = CPoint()) { calls.push_back({name, a, b, point}); }
  void OnRButtonDblClk(UINT nFlags, CPoint point) override { Record("OnRButtonDblClk", nFlags, 0, point); }
  void OnMButtonDblClk(UINT nFlags, CPoint point) override { Record("OnMButtonDblClk", nFlags, 0, point); }
  void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) override {
    Record("OnMouseHWheel", nFlags, static_cast<UINT>(static_cast<int>(zDelta)), pt);
  }
  void OnMouseHover(UINT nFlags, CPoint point) override { Record("OnMouseHover", nFlags, 0, point); }
  void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override { Record("OnSysKeyUp", nChar, nRepCnt | nFlags << 16); }
  void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) override { Record("OnSysChar", nChar, nRepCnt | nFlags << 16); }
  void OnSetFocus(CWnd* pOldWnd) override {
    focusPeer = pOldWnd;
    Record("OnSetFocus", 0, 0);
  }
  void OnKillFocus(CWnd* pNewWnd) override {
    focusPeer = pNewWnd;
    Record("OnKillFocus", 0, 0);
  }
  void OnTimer(UINT_PTR nIDEvent) override { Record("OnTimer", static_cast<UINT>(nIDEvent), 0); }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    Record("OnSetCursor", nHitTest, message);
    // A message sent from inside a handler must not become the one the base handler passes on.
    if (nestTimerInSetCursor) SendMessage(WM_TIMER, 7, 0);
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
};

class WindowClass : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wnd.Create("window class", 64, 48));
    ASSERT_TRUE(other.Create("other", 16, 16));
  }
  RecordingWnd wnd;
  RecordingWnd other;
};

// The handlers a Linux host could override and a Windows one could not, each with its arguments.
TEST_F(WindowClass, EveryHandlerReceivesItsMessage) {
  const LPARAM at = MAKELPARAM(-3, 17);
  const LPARAM keyData = MAKELPARAM(2, KF_ALTDOWN | 0x38);
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HandlerCall expected;
  } cases[] = {
      {WM_RBUTTONDBLCLK, MK_RBUTTON, at, {"OnRButtonDblClk", MK_RBUTTON, 0, {-3, 17}}},
      {WM_MBUTTONDBLCLK, MK_MBUTTON | MK_SHIFT, at, {"OnMButtonDblClk", MK_MBUTTON | MK_SHIFT, 0, {-3, 17}}},
      {WM_MOUSEHWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), at,
       {"OnMouseHWheel", MK_CONTROL, static_cast<UINT>(-WHEEL_DELTA), {-3, 17}}},
      {WM_MOUSEHOVER, MK_LBUTTON, at, {"OnMouseHover", MK_LBUTTON, 0, {-3, 17}}},
      {WM_SYSKEYUP, VK_F4, keyData, {"OnSysKeyUp", VK_F4, static_cast<UINT>(keyData), {0, 0}}},
      {WM_SYSCHAR, 'x', keyData, {"OnSysChar", 'x', static_cast<UINT>(keyData), {0, 0}}},
  };
  for (const auto& c : cases) {
    wnd.calls.clear();
    wnd.SendMessage(c.message, c.wParam, c.lParam);
    ASSERT_EQ(wnd.calls.size(), 1u) << c.expected.handler;
    EXPECT_EQ(wnd.calls[0], c.expected);
  }

  // The focus handlers get the other window's object, or null for a window that has none.
  wnd.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(other.m_hWnd), 0);
  EXPECT_EQ(wnd.focusPeer, &other);
  wnd.SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(wnd.focusPeer, nullptr);
  EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(WindowClass, DefaultPassesOnTheMessageBeingHandledNotANestedOne) {
  wnd.nestTimerInSetCursor = true;
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow);  // the default processing of WM_SETCURSOR set the window's arrow
  ASSERT_EQ(wnd.calls.size(), 2u);
  EXPECT_EQ(wnd.calls[0], (HandlerCall{"OnSetCursor", HTCLIENT, WM_MOUSEMOVE, {0, 0}}));
  EXPECT_EQ(wnd.calls[1], (HandlerCall{"OnTimer", 7, 0, {0, 0}}));
}

TEST_F(WindowClass, TextPlaceAndCoordinatesReachThePlatform) {
  wnd.SetWindowText("seven 7");
  EXPECT_EQ(wnd.GetWindowTextLength(), 7);

  const RECT target{40, 30, 40 + 120, 30 + 90};
  wnd.MoveWindow(&target, FALSE);
  RECT placed{};
  wnd.GetWindowRect(&placed);
  EXPECT_EQ(placed.left, target.left);
  EXPECT_EQ(placed.top, target.top);
  EXPECT_EQ(placed.right, target.right);
  EXPECT_EQ(placed.bottom, target.bottom);

  ASSERT_TRUE(wnd.SetWindowPos(nullptr, 55, 66, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  wnd.GetWindowRect(&placed);
  EXPECT_EQ(placed.left, 55);
  EXPECT_EQ(placed.top, 66);
  EXPECT_EQ(placed.right - placed.left, target.right - target.left);

  // The client origin lies inside the window's rectangle, and the conversions undo each other.
  POINT origin{0, 0};
  wnd.ClientToScreen(&origin);
  EXPECT_GE(origin.x, placed.left);
  EXPECT_GE(origin.y, placed.top);
  EXPECT_LT(origin.x, placed.right);
  EXPECT_LT(origin.y, placed.bottom);
  wnd.ScreenToClient(&origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);

  RECT cleared{1, 2, 3, 4};
  RecordingWnd windowless;
  windowless.GetWindowRect(&cleared);
  EXPECT_EQ(cleared.right, 0);
  EXPECT_EQ(windowless.SetTimer(1, 10, nullptr), 0u);  // no window, no timer
  // MessageBox waits for a person; that it links is what a host needs here.
  int (CWnd::*box)(LPCSTR, LPCSTR, UINT) = &CWnd::MessageBox;
  EXPECT_NE(box, nullptr);
}

// Focus moves through the display server's events (Wine's X11 driver): they are let in first,
// so that the focus a SetFocus takes from is the one the test gave.
void LetPendingEventsIn() {
  for (int round = 0; round < 5; ++round) {
    KelPumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_F(WindowClass, CaptureAndFocusReturnThePreviousWindowsObject) {
  wnd.ShowWindow(SW_SHOW);
  other.ShowWindow(SW_SHOW);
  other.SetCapture();
  EXPECT_EQ(GetCapture(), other.m_hWnd);
  EXPECT_EQ(wnd.SetCapture(), &other);
  EXPECT_EQ(GetCapture(), wnd.m_hWnd);
  ReleaseCapture();

  LetPendingEventsIn();
  wnd.SetFocus();
  LetPendingEventsIn();
  ASSERT_EQ(GetFocus(), wnd.m_hWnd);
  EXPECT_EQ(wnd.SetFocus(), &wnd);  // it had the focus already
  // Focusing another top-level window activates it first, which on Windows already gives it the
  // focus: what SetFocus returns then differs between the platforms, the handler's argument not.
  other.SetFocus();
  EXPECT_EQ(GetFocus(), other.m_hWnd);
  EXPECT_EQ(other.focusPeer, &wnd);  // OnSetFocus got the window that lost the focus
}

// A window object may delete itself in its last handler: nothing touches it afterwards.
TEST(WindowClassLifetime, ObjectDeletedInOnDestroy) {
  class SelfDeleting : public CWnd {
   protected:
    void OnDestroy() override { delete this; }
  };
  auto* wnd = new SelfDeleting;
  ASSERT_TRUE(wnd->Create("self-deleting", 16, 16));
  HWND hWnd = wnd->m_hWnd;
  DestroyWindow(hWnd);
  EXPECT_FALSE(IsWindow(hWnd));
}

#ifdef _WIN32
// On Windows the default processing is user32's: an Alt+F4 no handler takes closes the window.
TEST(WindowClassOnWindows, AltF4LeftToTheDefaultHandlerClosesTheWindow) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("alt-f4", 16, 16));
  wnd.SendMessage(WM_SYSKEYDOWN, VK_F4, MAKELPARAM(1, KF_ALTDOWN | 0x3E));
  for (int round = 0; round < 10 && wnd.m_hWnd != nullptr; ++round) KelPumpMessages();
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}
#endif

}  // namespace
