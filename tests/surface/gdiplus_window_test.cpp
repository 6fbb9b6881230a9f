// GDI+ drawing straight onto a window's DC: through a surface made on the DC, inside a paint
// (shown when the paint ends) and outside one (shown at once), read back from what the window shows.
#include <gtest/gtest.h>

#include <vector>

#include <kelimage/KelImage.h>
#include <support/surface_pixels.h>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

std::uint32_t Rgb(const keltest::WindowImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// Draws a hatch fill and a line through a surface bound to its paint DC, and records what the
// window showed before the paint ended.
class GdiplusPaintWnd : public CWnd {
 public:
  CKelGraphics backed;  // sized: its back buffer must stay as it was
  keltest::WindowImage duringPaint;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    CKelGraphics direct(dc.GetSafeHdc());
    CKelBrush brush(Gdiplus::HatchStyleCross, Gdiplus::Color(0, 0, 255), Gdiplus::Color(255, 255, 0));
    direct.FillRectangle(&brush, 8, 8, 16, 16);
    CKelPen pen(255, 0, 0, 1.0f, Gdiplus::DashStyleSolid);
    backed.InitGraphics(dc.GetSafeHdc());
    backed.DrawLine(&pen, 30, 4, 40, 4);
    duringPaint = keltest::ReadWindow(m_hWnd);
  }
};

TEST(GdiplusOnAWindow, PaintDcDrawingIsShownWhenThePaintEnds) {
#if defined(_WIN32)
  GTEST_SKIP() << "the platform shows drawing into a paint DC at once; our Linux layer shows it at EndPaint";
#endif
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  GdiplusPaintWnd wnd;
  ASSERT_TRUE(wnd.backed.Init(kWidth, kHeight));
  wnd.backed.FillRectangle(0, 0, kWidth, kHeight, 1, 2, 3);
  ASSERT_TRUE(wnd.Create("gdiplus on a window", kWidth, kHeight));
  wnd.ShowWindow(SW_SHOW);
  wnd.UpdateWindow();

  ASSERT_EQ(wnd.duringPaint.width, kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Rgb(wnd.duringPaint, x, y), 0u) << "not yet shown " << x << "," << y;

  const keltest::WindowImage shown = keltest::ReadWindow(wnd.m_hWnd);
  ASSERT_EQ(shown.width, kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t want = 0;
      if (x >= 8 && x < 24 && y >= 8 && y < 24) want = (x % 8 == 0 || y % 8 == 0) ? 0x0000FFu : 0xFFFF00u;
      if (y == 4 && x >= 30 && x <= 40) want = 0xFF0000u;
      if (y == 4 && (x == 30 || x == 40)) continue;  // the line's end pixels are the rasterizer's call
      ASSERT_EQ(Rgb(shown, x, y), want) << x << "," << y;
    }
  // A surface bound to another DC draws there, not into its own back buffer.
  const keltest::PixelView back = keltest::SurfacePixels(wnd.backed);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(back.At(x, y)[0], 3) << x << "," << y;
  wnd.DestroyWindow();
}

TEST(GdiplusOnAWindow, WindowDcOutsideAPaintShowsAtOnce) {
#if defined(_WIN32)
  GTEST_SKIP() << "the platform widens a window narrower than its minimum width, so the client is not kWidth";
#endif
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  CWnd wnd;
  ASSERT_TRUE(wnd.Create("gdiplus window dc", kWidth, kHeight));
  wnd.ShowWindow(SW_SHOW);  // on the platform a hidden window shows nothing to read back
  HDC dc = GetDC(wnd.m_hWnd);
  ASSERT_NE(dc, nullptr);
  {
    Gdiplus::Graphics g(dc);
    Gdiplus::SolidBrush green(Gdiplus::Color(0, 200, 0));
    ASSERT_EQ(g.FillRectangle(&green, 2, 3, 5, 4), Gdiplus::Ok);
  }
  ReleaseDC(wnd.m_hWnd, dc);
  const keltest::WindowImage shown = keltest::ReadWindow(wnd.m_hWnd);
  ASSERT_EQ(shown.width, kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
      ASSERT_EQ(Rgb(shown, x, y), inside ? 0x00C800u : 0u) << x << "," << y;
    }
  wnd.DestroyWindow();
}

}  // namespace
