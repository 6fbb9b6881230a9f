// Message maps and the application object as a class-library program uses them: a derived
// map chained to its base's, commands by identifier, code and range, custom and registered
// messages, mapped and overridden handlers side by side, and CWinApp's run from InitInstance to
// ExitInstance's exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kelimage/platform/afxwin.h>

namespace {

constexpr UINT WM_PING = WM_USER + 1;
const UINT WM_REGISTERED = RegisterWindowMessageA("KelImage.MessageMapTest");

class BaseWnd : public CWnd {
 public:
  std::vector<std::string> calls;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent) { calls.push_back("base timer " + std::to_string(nIDEvent)); }
  afx_msg void OnHundred() { calls.push_back("base command 100"); }
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    calls.push_back("base ping");
    return static_cast<LRESULT>(wParam + lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_WM_TIMER()
  ON_COMMAND(100, OnHundred)
  ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
 public:
  int createResult = 0;
  CREATESTRUCTA created{};

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    created = *lpCreateStruct;
    calls.push_back("create");
    return createResult;
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    calls.push_back("lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg void OnClicked() { calls.push_back("clicked 200"); }
  afx_msg void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) {
    calls.push_back("registered");
    return 7;
  }
  afx_msg LRESULT OnPingAgain(WPARAM, LPARAM) {
    calls.push_back("derived ping");
    return 1;
  }
  // Not in the map: the virtual handler is reached all the same.
  void OnKeyDown(UINT nChar, UINT, UINT) override { calls.push_back("key " + std::to_string(nChar)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_BN_CLICKED(200, OnClicked)
  ON_COMMAND_RANGE(300, 310, OnRange)
  ON_REGISTERED_MESSAGE(WM_REGISTERED, OnRegistered)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedMapChainsToItsBaseAndRoutesCommandsAndCustomMessages) {
  DerivedWnd wnd;
  int param = 0;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_OVERLAPPEDWINDOW, 0, 0, 64, 48, nullptr, nullptr, &param));
  ASSERT_EQ(wnd.calls, std::vector<std::string>{"create"});
  EXPECT_EQ(wnd.created.lpCreateParams, &param);
  wnd.calls.clear();

  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, -2));
  wnd.SendMessage(WM_TIMER, 4, 0);
  EXPECT_EQ(wnd.SendMessage(WM_PING, 2, 3), 5);
  EXPECT_EQ(wnd.SendMessage(WM_REGISTERED, 0, 0), 7);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, BN_CLICKED), 0);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(305, 0), 0);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(311, 0), 0);  // outside the range: nobody
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, 5), 0);  // another notification of 200: nobody
  wnd.SendMessage(WM_KEYDOWN, 'Q', 1);
  const std::vector<std::string> expected{"lbutton 1 5,-2", "base timer 4", "base ping", "registered", "base command 100",
                                          "clicked 200",     "range 305",    "key 81"};
  EXPECT_EQ(wnd.calls, expected);
}

TEST(MessageMap, CreateRefusedByOnCreateFails) {
  DerivedWnd wnd;
  wnd.createResult = -1;
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, "refused", 0, 0, 0, 32, 32, nullptr, nullptr));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// An application whose main frame ends itself after a few idle calls; ExitInstance's result is
// the code the entry point returns.
class FrameThatCloses : public CFrameWnd {
 public:
  static int destroyed;

 protected:
  void OnDestroy() override {
    ++destroyed;
    CFrameWnd::OnDestroy();
  }
};
int FrameThatCloses::destroyed = 0;

class TestApp : public CWinApp {
 public:
  bool succeed = true;
  int idleCalls = 0;
  BOOL InitInstance() override {
    auto* frame = new FrameThatCloses;
    if (!frame->Create(nullptr, "app")) {
      delete frame;
      return FALSE;
    }
    m_pMainWnd = frame;
    return succeed;
  }
  BOOL OnIdle(LONG lCount) override {
    ++idleCalls;
    // A game loop's idle: keep being called; after a few frames close the main window.
    if (lCount == 3 && m_pMainWnd != nullptr) m_pMainWnd->PostMessage(WM_CLOSE);
    return TRUE;
  }
  int ExitInstance() override { return CWinApp::ExitInstance() + 40; }
};

TEST(Application, RunsFromInitInstanceToTheExitCodeOfExitInstance) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  {
    TestApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    char commandLine[] = "--frames 3";
    FrameThatCloses::destroyed = 0;
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, commandLine, SW_SHOW), 40);  // PostQuitMessage(0) + 40
    EXPECT_STREQ(app.m_lpCmdLine, "--frames 3");
    EXPECT_EQ(FrameThatCloses::destroyed, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // the main window's end let go of it
    EXPECT_GE(app.idleCalls, 4);

    // InitInstance refusing: the main window goes and ExitInstance's result is the exit code.
    app.succeed = false;
    FrameThatCloses::destroyed = 0;
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, commandLine, SW_SHOW), 40);
    EXPECT_EQ(FrameThatCloses::destroyed, 1);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
