// The GDI, window and host entry points that take coordinates or sizes, under the extreme
// operands of support/extreme_arguments.h: a clear result or the platform's clipping, never
// a read or write outside a buffer (ASan), an int overflow (UBSan) or an allocation of gigabytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/extreme_arguments.h"

namespace {

// Every int limit and its neighbours, the edges of a small window, and zero.
std::vector<int> Extremes(int length) {
  std::vector<int> values = keltest::ExtremeStarts(length);
  for (int v : keltest::ExtremeExtents(length)) values.push_back(v);
  return values;
}

HBITMAP Section(int width, int height, HDC* dc) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *dc = CreateCompatibleDC(nullptr);
  SelectObject(*dc, section);
  return section;
}

}  // namespace

// A window's client side is at most 16384 pixels (the backend's limit on a window); asking
// for more, on either axis, gives that much, and a size below 1 gives 1. Creation refuses
// what it cannot make. Both axes at the limit make a real 16384 x 16384 window, which this
// test leaves alone for its cost: one axis at a time reaches every clamp.
TEST(ExtremeArguments, WindowSizesClampToWhatAWindowCanBe) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("extreme", 20, 10));
  const HWND hwnd = wnd.GetSafeHwnd();
  for (int v : Extremes(20)) {
    SCOPED_TRACE(v);
    const int expected = v < 1 ? 1 : v > 16384 ? 16384 : v;
    RECT rc;
    EXPECT_TRUE(MoveWindow(hwnd, 0, 0, v, 3, FALSE));
    ASSERT_TRUE(GetClientRect(hwnd, &rc));
    EXPECT_EQ(rc.right, expected);
    EXPECT_EQ(rc.bottom, 3);
    EXPECT_TRUE(SetWindowPos(hwnd, nullptr, 0, 0, 3, v, SWP_NOMOVE | SWP_NOZORDER));
    ASSERT_TRUE(GetClientRect(hwnd, &rc));
    EXPECT_EQ(rc.bottom, expected);
    // Every byte the window reads out is in the caller's buffer (ASan); a stride below a row,
    // negative or INT_MIN is refused.
    std::vector<BYTE> pixels(static_cast<std::size_t>(rc.right) * 3 * rc.bottom);
    EXPECT_TRUE(KelReadWindowPixels(hwnd, pixels.data(), rc.right * 3));
    for (int stride : {rc.right * 3 - 1, -rc.right * 3, 0, INT_MIN}) {
      EXPECT_FALSE(KelReadWindowPixels(hwnd, pixels.data(), stride)) << stride;
    }
    // A rectangle whose right minus left overflows an int.
    const RECT far{v, 0, INT_MAX, 3};
    wnd.MoveWindow(&far, FALSE);
    ASSERT_TRUE(GetClientRect(hwnd, &rc));
    EXPECT_EQ(rc.right, v < 0 ? 16384 : std::min(16384, INT_MAX - v < 1 ? 1 : INT_MAX - v));
    const RECT reversed{INT_MAX, 0, v, 3};
    wnd.MoveWindow(&reversed, FALSE);
    ASSERT_TRUE(GetClientRect(hwnd, &rc));
    EXPECT_EQ(rc.right, 1);
    KelPumpMessages();
  }
  EXPECT_TRUE(MoveWindow(hwnd, 0, 0, 20, 10, FALSE));
  for (int v : {0, -1, INT_MIN, 16385, INT_MAX}) {
    CWnd refused;
    EXPECT_FALSE(refused.Create("refused", v, 10)) << v;
    EXPECT_FALSE(refused.Create("refused", 10, v)) << v;
  }
}

// Positions and points at the int limits: conversions wrap as the platform's 32-bit
// coordinates do, invalid areas clip to the client area, and nothing overflows.
TEST(ExtremeArguments, PositionsPointsAndInvalidAreasAtTheIntLimits) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("extreme", 20, 10));
  const HWND hwnd = wnd.GetSafeHwnd();
  const std::vector<int> values = Extremes(20);
  for (int place : values) {
    MoveWindow(hwnd, place, place, 20, 10, FALSE);
    RECT rc;
    EXPECT_TRUE(GetWindowRect(hwnd, &rc));
    for (int v : values) {
      POINT p{v, v};
      EXPECT_TRUE(ClientToScreen(hwnd, &p));
      EXPECT_TRUE(ScreenToClient(hwnd, &p));
      EXPECT_EQ(p.x, v);
      EXPECT_EQ(p.y, v);
    }
  }
  for (const keltest::SpanPair& r : keltest::ExtremeRects(20, 10)) {
    const RECT area{r.x.start, r.y.start, r.x.extent, r.y.extent};
    EXPECT_TRUE(InvalidateRect(hwnd, &area, TRUE));
  }
  KelPumpMessages();
}

// Block copies between a window DC and sections of both orientations, with every extreme
// block: TRUE (clipped to both), and nothing read or written outside either buffer.
TEST(ExtremeArguments, BlitsBetweenAWindowAndSectionsClipAtEveryExtreme) {
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("extreme", 23, 17));
  HDC window = GetDC(wnd.GetSafeHwnd());
  HDC topDown = nullptr, bottomUp = nullptr;
  HBITMAP a = Section(9, -7, &topDown), b = Section(9, 7, &bottomUp);
  const std::vector<int> sources = keltest::ExtremeStarts(9);
  for (const keltest::SpanPair& r : keltest::ExtremeRects(23, 17)) {
    for (int s : sources) {
      EXPECT_TRUE(BitBlt(window, r.x.start, r.y.start, r.x.extent, r.y.extent, topDown, s, 1, SRCCOPY));
      EXPECT_TRUE(BitBlt(bottomUp, r.x.start, r.y.start, r.x.extent, r.y.extent, window, 1, s, SRCCOPY));
      EXPECT_TRUE(BitBlt(window, r.x.start, r.y.start, r.x.extent, r.y.extent, window, s, s, SRCCOPY));
    }
  }
  ReleaseDC(wnd.GetSafeHwnd(), window);
  KelPumpMessages();
  DeleteDC(topDown);
  DeleteDC(bottomUp);
  DeleteObject(a);
  DeleteObject(b);
}

// Counts of bytes and characters at the int limits: GetObject, GetWindowText and the
// code-page conversions answer 0 (or what fits) and write nothing past the buffer given.
TEST(ExtremeArguments, BufferCountsAtTheIntLimits) {
  HDC dc = nullptr;
  HBITMAP section = Section(3, 3, &dc);
  DIBSECTION record{};
  for (int c : {INT_MIN, -1, 0, 1, static_cast<int>(sizeof(BITMAP)) - 1}) {
    EXPECT_EQ(GetObject(section, c, &record), 0) << c;
  }
  EXPECT_EQ(GetObject(section, INT_MAX, &record), static_cast<int>(sizeof(DIBSECTION)));
  DeleteDC(dc);
  DeleteObject(section);

  CWnd wnd;
  ASSERT_TRUE(wnd.Create("extreme", 20, 10));
  char text[16] = "untouched";
  for (int n : {INT_MIN, -1, 0}) EXPECT_EQ(GetWindowTextA(wnd.GetSafeHwnd(), text, n), 0) << n;
  EXPECT_STREQ(text, "untouched");
  wchar_t wide[16] = L"untouched";
  for (int n : {INT_MIN, -1, 0}) EXPECT_EQ(GetWindowTextW(wnd.GetSafeHwnd(), wide, n), 0) << n;

  // Counts below -1 are no length; a negative room is none.
  for (int n : {INT_MIN, -2}) {
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", n, wide, 16), 0) << n;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"abc", n, text, 16, nullptr, nullptr), 0) << n;
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, n), 0) << n;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"abc", 3, text, n, nullptr, nullptr), 0) << n;
  }
}
