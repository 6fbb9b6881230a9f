// kelimage-classic: a program written as a class-library application. It has no main: the
// application object theApp runs from the entry point in kelimage_main. Its frame window routes
// its messages through a message map: a timer moves a sprite, paints draw the sprite scene, the
// arrow keys steer, a CKelButton's click arrives as ON_BN_CLICKED, and a WM_USER message ends the
// run through ON_MESSAGE.
//
//   kelimage-classic                 until the window is closed (Escape closes it)
//   kelimage-classic --frames N      after N timer ticks it presses a key and clicks its button
//                                    itself (posted messages), then checks every handler ran
//   kelimage-classic --wait-input    waits for a real key and a real click on the button
// The exit code is 0 when every handler was reached (ExitInstance's result).
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "example_host.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr UINT kButtonId = 1001;
constexpr UINT WM_SCENE_DONE = WM_USER + 1;
constexpr UINT_PTR kFrameTimer = 1;
constexpr int kButtonX = 200, kButtonY = 150, kButtonWidth = 96, kButtonHeight = 32;
constexpr int kGiveUpTicks = 60 * 20;  // a run waiting for input ends after about 20 seconds

// The button's four looks (normal, hover, pressed, disabled) stacked in one 24-bit BMP.
std::string WriteButtonStrip() {
  std::vector<std::uint8_t> bgr;
  const std::uint8_t looks[4][3] = {{0x30, 0x80, 0x30}, {0x40, 0xB0, 0x40}, {0x20, 0x50, 0x20}, {0x80, 0x80, 0x80}};
  for (const auto& look : looks) {
    for (int i = 0; i < kButtonWidth * kButtonHeight; ++i) bgr.insert(bgr.end(), look, look + 3);
  }
  const std::vector<std::uint8_t> file = example::EncodeBmp24(kButtonWidth, kButtonHeight * 4, bgr);
  const char* tmp = std::getenv("TMPDIR");
  if (tmp == nullptr) tmp = std::getenv("TEMP");  // Windows
  const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/kelimage-classic-button-" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&bgr) & 0xFFFFFF) + ".bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  return path;
}

std::wstring Widen(const std::string& narrow) { return std::wstring(narrow.begin(), narrow.end()); }

class CMainFrame : public CFrameWnd {
 public:
  int framesToRun = 0;  // 0: until closed
  bool waitForInput = false;
  bool timerReached = false, paintReached = false, keyReached = false, clickReached = false, userReached = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnButtonClicked();
  afx_msg LRESULT OnSceneDone(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CKelGraphics surface;
  CKelColor sky{30, 40, 90};
  CKelColor sun{250, 200, 60};
  CKelBitmap buttonLooks;
  CKelSprite back, ball;
  CKelButton button;
  std::string buttonFile;
  int x = 10, y = 60, ticks = 0;
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_BN_CLICKED(kButtonId, OnButtonClicked)
  ON_MESSAGE(WM_SCENE_DONE, OnSceneDone)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  surface.GdiInit();
  if (!surface.Init(kWidth, kHeight)) return -1;
  back.Init(&sky);
  ball.Init(&sun);
  buttonFile = WriteButtonStrip();
  buttonLooks.Init(Widen(buttonFile).c_str());
  button.Init(this, kButtonId, kButtonX, kButtonY, &buttonLooks, 4);
  SetTimer(kFrameTimer, 16, nullptr);
  return 0;
}

void CMainFrame::OnPaint() {
  CPaintDC dc(this);
  paintReached = true;
  surface.InitGraphics(&dc);
  surface.InitSprite();
  surface.AddSprite(&back, 0, 0, kWidth, kHeight, 0, 0, 255);
  surface.AddSprite(&ball, x, y, 24, 24, 0, 0, 255);
  surface.AddSprite(button.GetSprite());
  surface.DrawSprite();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFrameTimer) return;
  timerReached = true;
  x = (x + 2) % (kWidth - 24);
  Invalidate(FALSE);
  ++ticks;
  if (framesToRun > 0 && ticks == framesToRun) {
    // The same path as a person's input: posted, taken by GetMessage, translated, dispatched.
    const LPARAM center = MAKELPARAM(kButtonX + kButtonWidth / 2, kButtonY + kButtonHeight / 2);
    PostMessage(WM_KEYDOWN, VK_RIGHT, 1);
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, center);
    PostMessage(WM_LBUTTONUP, 0, center);
  }
  if (ticks >= kGiveUpTicks) PostMessage(WM_SCENE_DONE);
}

void CMainFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT) {
  keyReached = true;
  const int step = 4 * static_cast<int>(nRepCnt);
  if (nChar == VK_LEFT) x -= step;
  if (nChar == VK_RIGHT) x += step;
  if (nChar == VK_UP) y -= step;
  if (nChar == VK_DOWN) y += step;
  if (nChar == VK_ESCAPE) DestroyWindow();
}

void CMainFrame::OnMouseMove(UINT, CPoint point) { button.OnMouseMove(point.x, point.y); }
void CMainFrame::OnLButtonDown(UINT, CPoint point) { button.OnMouseDown(point.x, point.y); }
void CMainFrame::OnLButtonUp(UINT, CPoint point) { button.OnMouseUp(point.x, point.y); }

void CMainFrame::OnButtonClicked() {
  clickReached = true;
  if (framesToRun > 0 || (waitForInput && keyReached)) PostMessage(WM_SCENE_DONE);
}

LRESULT CMainFrame::OnSceneDone(WPARAM, LPARAM) {
  userReached = true;
  DestroyWindow();  // the main window: its end posts WM_QUIT
  return 0;
}

class CClassicApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    auto* frame = new CMainFrame;
    const std::string args = m_lpCmdLine != nullptr ? m_lpCmdLine : "";
    if (const char* frames = std::strstr(args.c_str(), "--frames ")) frame->framesToRun = std::atoi(frames + 9);
    frame->waitForInput = args.find("--wait-input") != std::string::npos;
    checking = frame->framesToRun > 0 || frame->waitForInput;
    if (!frame->Create(nullptr, "KelImage classic", WS_OVERLAPPEDWINDOW, CRect(0, 0, kWidth, kHeight))) {
      delete frame;
      AfxMessageBox("kelimage-classic: cannot open a window");
      return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
  }

  int ExitInstance() override {
    // The frame deleted itself with its window; what it reached was copied on the way.
    return checking && !reachedAll ? 3 : CWinApp::ExitInstance();
  }

  bool checking = false;
  bool reachedAll = false;
};

void CMainFrame::OnDestroy() {
  KillTimer(kFrameTimer);
  if (!buttonFile.empty()) std::remove(buttonFile.c_str());
  // The frame deletes itself after its window's last message: the application keeps the verdict.
  auto* app = static_cast<CClassicApp*>(AfxGetApp());
  app->reachedAll = timerReached && paintReached && keyReached && clickReached && userReached;
  if (app->checking) {
    std::printf("kelimage-classic: timer %d paint %d key %d click %d user message %d\n", timerReached, paintReached,
                keyReached, clickReached, userReached);
  }
  CFrameWnd::OnDestroy();
}

}  // namespace

CClassicApp theApp;

