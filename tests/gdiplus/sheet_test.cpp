// Draws a sheet of every hatch style, every dash style, the three alignments and a keyed,
// scaled picture, and writes it as gdiplus_sheet.png in the working directory for people to
// look at. It checks only that each part left ink.
#include <gtest/gtest.h>

#include <string>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

void DrawHatches(Graphics& g, Font& small, SolidBrush& ink) {
  for (int style = HatchStyleMin; style <= HatchStyleMax; ++style) {
    const int x = 10 + (style % 9) * 70, y = 10 + (style / 9) * 60;
    HatchBrush brush(static_cast<HatchStyle>(style), Color(255, 20, 40, 120), Color(255, 235, 225, 200));
    g.FillRectangle(&brush, x, y, 64, 40);
    const std::wstring label = std::to_wstring(style);
    g.DrawString(label.c_str(), -1, &small, PointF(REAL(x), REAL(y + 41)), &ink);
  }
}

void DrawDashes(Graphics& g) {
  for (int dash = DashStyleSolid; dash <= DashStyleDashDotDot; ++dash) {
    Pen thin(Color(200, 0, 0), 1.0f), thick(Color(0, 120, 0), 3.0f);
    thin.SetDashStyle(static_cast<DashStyle>(dash));
    thick.SetDashStyle(static_cast<DashStyle>(dash));
    g.DrawLine(&thin, 10, 380 + dash * 16, 300, 380 + dash * 16);
    g.DrawLine(&thick, 330, 380 + dash * 16, 630, 380 + dash * 16);
  }
  Pen outline(Color(0, 0, 0), 1.0f);
  g.DrawRectangle(&outline, 10, 470, 40, 20);
  Pen wide(Color(0, 0, 200), 5.0f);
  wide.SetDashStyle(DashStyleDash);
  g.DrawRectangle(&wide, 70, 470, 60, 20);
}

void DrawAlignments(Graphics& g, Font& font, SolidBrush& ink) {
  const wchar_t* text = L"The quick brown fox jumps over the lazy dog, wrapped at the width and clipped below.";
  const StringAlignment aligns[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
  Pen frame(Color(160, 160, 160), 1.0f);
  for (int i = 0; i < 3; ++i) {
    const int x = 150 + i * 165;
    g.DrawRectangle(&frame, x, 470, 150, 70);
    StringFormat format(0, LANG_NEUTRAL);
    format.SetAlignment(aligns[i]);
    g.DrawString(text, -1, &font, RectF(REAL(x), 470, 150, 70), &format, &ink);
  }
}

void DrawKeyedPicture(Graphics& g) {
  Bitmap picture(8, 8, PixelFormat24bppRGB);
  BitmapData data;
  picture.LockBits(nullptr, ImageLockModeWrite, PixelFormat24bppRGB, &data);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      auto* p = static_cast<BYTE*>(data.Scan0) + y * data.Stride + x * 3;
      const bool key = (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) > 14;
      p[0] = key ? 255 : BYTE(30 * x), p[1] = key ? 0 : BYTE(30 * y), p[2] = key ? 255 : 220;
    }
  picture.UnlockBits(&data);
  ImageAttributes keyed;
  keyed.SetColorKey(Color(255, 0, 255), Color(255, 0, 255));
  g.DrawImage(&picture, Rect(10, 550, 64, 64), 0, 0, 8, 8, UnitPixel, &keyed);
  g.DrawImage(&picture, Rect(90, 550, 64, 64));
  g.DrawImage(&picture, 170, 550);
}

TEST(Sheet, EveryHatchDashAlignmentAndAKeyedScaledPicture) {
  keltest::StartGdiplus();
  keltest::Canvas canvas(640, 630, 0xF4F4F4);
  Graphics g(canvas.Dc());
  FontFamily family(L"Arial");
  Font small(&family, 8.0f), font(&family, 9.0f);
  SolidBrush ink(Color(0, 0, 0));
  DrawHatches(g, small, ink);
  DrawDashes(g);
  DrawAlignments(g, font, ink);
  DrawKeyedPicture(g);
  EXPECT_EQ(g.GetLastStatus(), Ok);
  EXPECT_GT(canvas.CountNot(0xF4F4F4), 100000);
  canvas.SavePng("gdiplus_sheet.png");
}

}  // namespace
