// Title, size and the message box without a display.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input_recorder.h"

namespace {

TEST(WindowText, RoundTripsAndTruncatesWithoutCuttingACharacter) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("first", 16, 16));
  EXPECT_EQ(wnd.GetWindowTextLength(), 5);
  wnd.SetWindowText("Caf\xC3\xA9 au lait");
  char buffer[64];
  EXPECT_EQ(wnd.GetWindowText(buffer, sizeof buffer), 13);
  EXPECT_STREQ(buffer, "Caf\xC3\xA9 au lait");
  // Room for four bytes would cut the e acute in two: three are copied.
  EXPECT_EQ(GetWindowTextA(wnd.GetSafeHwnd(), buffer, 5), 3);
  EXPECT_STREQ(buffer, "Caf");
  // A zero-sized buffer has no room even for the terminator, so nothing is copied and 0 is
  // returned.
  EXPECT_EQ(GetWindowTextA(wnd.GetSafeHwnd(), buffer, 0), 0);
  wchar_t wide[4];
  // Four wide units hold three characters plus the terminator, so the wide copy stops after "Caf".
  EXPECT_EQ(GetWindowTextW(wnd.GetSafeHwnd(), wide, 4), 3);
  EXPECT_EQ(std::wstring(wide), L"Caf");
  EXPECT_EQ(GetWindowTextLengthW(wnd.GetSafeHwnd()), 12);
  EXPECT_TRUE(SetWindowTextW(wnd.GetSafeHwnd(), L"\u00e9t\u00e9"));
  // "été" is three wide characters but five UTF-8 bytes: two bytes for each e acute and one for
  // the t.
  EXPECT_EQ(GetWindowTextLengthA(wnd.GetSafeHwnd()), 5);
  EXPECT_FALSE(SetWindowTextA(nullptr, "x"));
  EXPECT_EQ(GetWindowTextA(nullptr, buffer, sizeof buffer), 0);
  // The buffer still held "Caf", so this checks that the failing call on a null window writes an
  // empty string.
  EXPECT_STREQ(buffer, "");
}

TEST(WindowPlace, MoveWindowSizesTheClientAreaAndSaysSoAtOnce) {
  keltest::InputRecorder wnd;
  ASSERT_TRUE(wnd.Create("size", 40, 30));
  // The client area then measures 120 x 90, and the window rectangle is the same size, so the
  // window has no frame to subtract.
  wnd.MoveWindow(10, 20, 120, 90);
  // The first WM_SIZE is the creation's (SIZE_RESTORED, the size asked for).
  const auto sizes = wnd.Only({WM_SIZE});
  ASSERT_EQ(sizes.size(), 2u);
  // MAKELPARAM puts the width in the low word and the height in the high word.
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(40, 30));
  EXPECT_EQ(sizes[1].lParam, MAKELPARAM(120, 90));
  RECT rc;
  wnd.GetClientRect(&rc);
  EXPECT_EQ(rc.right, 120);
  EXPECT_EQ(rc.bottom, 90);
  wnd.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 120);
  EXPECT_EQ(rc.bottom - rc.top, 90);
  // Only a size that changes tells the window; the desktop's confirmation adds nothing.
  EXPECT_TRUE(SetWindowPos(wnd.GetSafeHwnd(), nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER));
  KelPumpMessages();
  EXPECT_EQ(wnd.Only({WM_SIZE}).size(), 2u);
  // This call changes the size to 64 x 48, so it must reach the client rectangle, even though
  // SWP_NOZORDER is left out.
  EXPECT_TRUE(SetWindowPos(wnd.GetSafeHwnd(), nullptr, 0, 0, 64, 48, SWP_NOMOVE));
  wnd.GetClientRect(&rc);
  EXPECT_EQ(rc.right, 64);
  EXPECT_FALSE(MoveWindow(nullptr, 0, 0, 10, 10, TRUE));
  // ClientToScreen followed by ScreenToClient must give back the starting point.
  POINT p{5, 6};
  wnd.ClientToScreen(&p);
  wnd.ScreenToClient(&p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
}

TEST(MessageBoxTest, WithoutADisplayWritesToStandardErrorAndTheDefaultButtonAnswers) {
  struct Case {
    UINT type;
    int expected;
  };
  // MB_DEFBUTTON3 on a two-button MB_YESNO has no third button, and the expected answer is the
  // first button, IDYES.
  const Case cases[] = {{MB_OK, IDOK},
                        {MB_OKCANCEL | MB_ICONWARNING, IDOK},
                        {MB_YESNO, IDYES},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                        {MB_YESNO | MB_DEFBUTTON3, IDYES}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "the text", "the caption", c.type), c.expected) << c.type;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "the caption: the text\n");
  }
  testing::internal::CaptureStderr();
  // With a null caption the line is prefixed "Error", and the wide text comes out on standard
  // error as UTF-8.
  EXPECT_EQ(MessageBoxW(nullptr, L"\u00e9", nullptr, MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: \xC3\xA9\n");
}

}  // namespace
