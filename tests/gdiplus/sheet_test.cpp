// Draws a sheet of every hatch style, every dash style, the three alignments and a keyed,
// scaled picture, and writes it as gdiplus_sheet.png in the working directory for people to
// look at; a second sheet, gdiplus_layout_sheet.png, shows the layout rules: line end points,
// flat outlines, wrapped long words, right-to-left text, trailing spaces, source rectangles
// past a picture's edges, mirrored and physical-size pictures. They check only that each part
// left ink.
#include <gtest/gtest.h>

#include <string>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

// Styles go nine to a row, 70 pixels apart across and 60 down. For example, style 10 fills 64 x 40
// at (80, 70), and its number is written just below at y 111.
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
  // Each dash style gets a row 16 pixels below the last, starting at y 380. It is drawn 1 pixel
  // wide on the left and 3 pixels wide on the right.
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

// There are three 150 x 70 frames at x 150, 315 and 480. Each holds the same sentence with no
// format flags, aligned Near, Center and Far in turn.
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
      // Pixels farther than the square root of 14 from the centre (3.5, 3.5) are the corners. They
      // get bytes 255, 0, 255; a 24-bit row stores blue, green, red, so this is the magenta that
      // the key removes.
      const bool key = (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) > 14;
      p[0] = key ? 255 : BYTE(30 * x), p[1] = key ? 0 : BYTE(30 * y), p[2] = key ? 255 : 220;
    }
  picture.UnlockBits(&data);
  ImageAttributes keyed;
  keyed.SetColorKey(Color(255, 0, 255), Color(255, 0, 255));
  // The picture is drawn three ways: scaled into 64 x 64 with the key, scaled without it, then at
  // its own size.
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
  // Over 100000 of the canvas's 403200 pixels must differ from the fill.
  EXPECT_GT(canvas.CountNot(0xF4F4F4), 100000);
  canvas.SavePng("gdiplus_sheet.png");
}

void DrawLineEnds(Graphics& g) {
  const int directions[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  SolidBrush red(Color(255, 0, 0));
  for (int width = 1; width <= 4; ++width) {
    const int cx = 40 + (width - 1) * 80, cy = 40;
    Pen pen(Color(0, 0, 0), REAL(width));
    // Spokes start 6 pixels out from the centre, so each line's end points show apart. The four
    // stars, one per width, sit at x 40, 120, 200 and 280.
    for (const auto& d : directions) g.DrawLine(&pen, cx + 6 * d[0], cy + 6 * d[1], cx + 30 * d[0], cy + 30 * d[1]);
  }
  Pen thin(Color(0, 0, 160), 1.0f);
  g.DrawLine(&thin, 352, 10, 362, 30);  // a closed triangle
  g.DrawLine(&thin, 362, 30, 342, 30);
  g.DrawLine(&thin, 342, 30, 352, 10);
  const int heights[] = {3, 1, 0};
  // These are outlines 12 wide and 3, 1 and 0 high at x 380, 400 and 420, followed by a 0-wide one
  // and a 0 x 0 one.
  for (int i = 0; i < 3; ++i) g.DrawRectangle(&thin, 380 + i * 20, 20, 12, heights[i]);  // flat outlines
  g.DrawRectangle(&thin, 440, 20, 0, 10);
  g.DrawRectangle(&thin, 450, 20, 0, 0);
}

void FramedText(Graphics& g, const wchar_t* text, const RectF& rect, StringAlignment align, int flags, Font& font) {
  Pen frame(Color(170, 170, 210), 1.0f);
  SolidBrush ink(Color(0, 0, 0));
  // The frame uses the rectangle truncated to integers, while the text is laid out in the exact
  // RectF.
  g.DrawRectangle(&frame, int(rect.X), int(rect.Y), int(rect.Width), int(rect.Height));
  StringFormat format(flags, LANG_NEUTRAL);
  format.SetAlignment(align);
  g.DrawString(text, -1, &font, rect, &format, &ink);
}

void DrawTextRules(Graphics& g, Font& font) {
  FramedText(g, L"Supercalifragilisticexpialidocious and Pneumonoultramicroscopicsilicovolcanoconiosis wrap "
                L"inside themselves without hyphens.",
             RectF(10, 90, 150, 120), StringAlignmentNear, 0, font);
  FramedText(g, L"line 1\nline 2\nline 3\nline 4\nline 5", RectF(170, 90, 70, 120), StringAlignmentNear, 0, font);
  const wchar_t* texts[] = {L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", L"abc \u05D0\u05D1\u05D2 def"};
  const StringAlignment aligns[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
  // Two texts times flags 0 and right-to-left times three alignments. Row t * 2 + flags puts them
  // at y 90, 118, 146 and 174, in columns at x 250, 380 and 510.
  for (int t = 0; t < 2; ++t)
    for (int flags = 0; flags < 2; ++flags)
      for (int a = 0; a < 3; ++a)
        FramedText(g, texts[t], RectF(REAL(250 + a * 130), REAL(90 + (t * 2 + flags) * 28), 120, 24), aligns[a],
                   flags, font);
  // Only Center and Far are drawn here, each three ways: plain, with three trailing spaces, and
  // with those spaces measured.
  for (int a = 1; a < 3; ++a) {
    FramedText(g, L"abc", RectF(REAL(250 + a * 130), 210, 120, 24), aligns[a], 0, font);
    FramedText(g, L"abc   ", RectF(REAL(250 + a * 130), 238, 120, 24), aligns[a], 0, font);
    FramedText(g, L"abc   ", RectF(REAL(250 + a * 130), 266, 120, 24), aligns[a], StringFormatFlagsMeasureTrailingSpaces,
               font);
  }
}

void DrawPicturesPastTheirEdges(Graphics& g) {
  Bitmap picture(8, 8, PixelFormat24bppRGB);
  BitmapData data;
  picture.LockBits(nullptr, ImageLockModeWrite, PixelFormat24bppRGB, &data);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      auto* p = static_cast<BYTE*>(data.Scan0) + y * data.Stride + x * 3;
      // Border pixels get a colour of their own, so each drawing shows how much of the picture its
      // source rectangle took.
      const bool edge = x == 0 || y == 0 || x == 7 || y == 7;
      p[0] = edge ? 0 : BYTE(30 * x), p[1] = edge ? 0 : BYTE(30 * y), p[2] = edge ? 200 : 220;
    }
  picture.UnlockBits(&data);
  Pen frame(Color(170, 170, 210), 1.0f);
  const float origins[][2] = {{4, 4}, {-4, -4}, {4, -4}};
  for (int o = 0; o < 3; ++o)
    for (int scale = 1; scale <= 3; ++scale) {
      // Scales 1, 2 and 3 give sizes 8, 16 and 24 at x 10, 100 and 200 (10 + 180 + 2 * 1 * 5).
      // Each frame sits one pixel outside its picture.
      const int x = 10 + (scale - 1) * 90 + (scale - 1) * (scale - 2) * 5, y = 300 + o * 90, size = 8 * scale;
      g.DrawRectangle(&frame, x - 1, y - 1, size + 1, size + 1);
      g.DrawImage(&picture, RectF(REAL(x), REAL(y), REAL(size), REAL(size)), origins[o][0], origins[o][1], 8, 8,
                  UnitPixel);
    }
  // A negative width mirrors left to right; the negative height in the next call mirrors top to
  // bottom.
  g.DrawImage(&picture, 330, 300, -16, 16);  // mirrored
  g.DrawImage(&picture, 350, 300, 16, -16);
  picture.SetResolution(48, 48);
  g.DrawImage(&picture, 380, 300);  // 16 x 16 at 96 dpi
}

TEST(Sheet, LayoutRulesLinesTextAndPicturesPastTheirEdges) {
  keltest::StartGdiplus();
  keltest::Canvas canvas(640, 580, 0xF4F4F4);
  Graphics g(canvas.Dc());
  FontFamily family(L"Arial");
  Font font(&family, 9.0f);
  DrawLineEnds(g);
  DrawTextRules(g, font);
  DrawPicturesPastTheirEdges(g);
  EXPECT_EQ(g.GetLastStatus(), Ok);
  // Over 10000 of the 371200 pixels must differ from the fill.
  EXPECT_GT(canvas.CountNot(0xF4F4F4), 10000);
  canvas.SavePng("gdiplus_layout_sheet.png");
}

}  // namespace
