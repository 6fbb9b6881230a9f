// The drawing object's clip: every operation keeps to it, and Save / Restore give back the clip
// that was set before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

// Canvases are filled white by default, so any non-white pixel was drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;

using Clip = keltest::GdiplusTest;

// Each operation is run twice, once on an unclipped canvas and once on a clipped one, and the
// results are compared pixel by pixel.
struct Operation {
  const char* what;
  std::function<void(Graphics&)> draw;
};

// A picture of 30 x 20 pixels, each one of its own colour.
void FillPicture(Bitmap& picture) {
  const Rect all(0, 0, 30, 20);
  BitmapData data;
  ASSERT_EQ(picture.LockBits(&all, ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
  for (int y = 0; y < 20; ++y) {
    BYTE* row = static_cast<BYTE*>(data.Scan0) + y * data.Stride;
    for (int x = 0; x < 30; ++x) {
      // The lock is 24bppRGB, whose bytes are blue, green, red, so pixel (3, 2) becomes blue 24,
      // green 24, red 6.
      row[3 * x] = BYTE(8 * x);
      row[3 * x + 1] = BYTE(12 * y);
      row[3 * x + 2] = BYTE(x * y);
    }
  }
  picture.UnlockBits(&data);
}

// Drawn with a clip, each operation leaves every pixel outside it as it was and every pixel
// inside it as the same operation draws without one.
TEST_F(Clip, EveryOperationKeepsToTheClipAndDrawsTheSameInside) {
  Pen pen(Color(255, 200, 10, 20), 5.0f);
  HatchBrush hatch(HatchStyleDiagonalCross, Color(255, 0, 0, 255), Color(128, 255, 255, 0));
  SolidBrush ink(Color(255, 0, 0, 0));
  FontFamily family(L"DejaVu Sans");
  Font font(&family, 14.0f, FontStyleBold, UnitPoint);
  StringFormat format;
  Bitmap picture(30, 20, PixelFormat24bppRGB);
  FillPicture(picture);
  const Operation operations[] = {
      {"hatch fill", [&](Graphics& g) { g.FillRectangle(&hatch, 2, 3, 50, 40); }},
      {"wide line", [&](Graphics& g) { g.DrawLine(&pen, 0, 0, 60, 45); }},
      {"outline", [&](Graphics& g) { g.DrawRectangle(&pen, 8, 6, 30, 25); }},
      {"text in a rectangle",
       [&](Graphics& g) { g.DrawString(L"Resume Pause", -1, &font, RectF(4, 4, 50, 40), &format, &ink); }},
      {"text from a point", [&](Graphics& g) { g.DrawString(L"Wrap", -1, &font, PointF(10, 12), &ink); }},
      {"scaled picture", [&](Graphics& g) { g.DrawImage(&picture, Rect(5, 5, 55, 38)); }},
  };
  // The clip covers x 30 to 46 and y 2 to 27, cutting across each operation's extent.
  const Rect clip(30, 2, 17, 26);
  for (const Operation& op : operations) {
    keltest::Canvas whole(64, 48), clipped(64, 48);
    Graphics g(whole.Dc()), c(clipped.Dc());
    op.draw(g);
    ASSERT_EQ(c.SetClip(clip), Ok) << op.what;
    op.draw(c);
    // This guards against an operation that puts nothing inside the clip, which would otherwise
    // pass the comparison trivially.
    ASSERT_GT(clipped.CountNot(kWhite), 0) << op.what << " draws nothing inside the clip";
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Half-open bounds, as for a Rect: X + Width itself is outside.
        const bool inside = x >= clip.X && x < clip.X + clip.Width && y >= clip.Y && y < clip.Y + clip.Height;
        ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : kWhite) << op.what << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(Clip, IntersectNarrowsAndRestoreGivesBackTheClipSavedBefore) {
  keltest::Canvas canvas(40, 30, 0);
  Graphics g(canvas.Dc());
  SolidBrush white(Color(255, 255, 255, 255));
  Rect bounds;
  ASSERT_EQ(g.GetClipBounds(&bounds), Ok);
  // With no clip set, the bounds run from -4194304 to 4194304, that is from -2^22 to 2^22.
  EXPECT_EQ(bounds.X, -4194304);
  EXPECT_EQ(bounds.Width, 8388608);
  EXPECT_FALSE(g.IsClipEmpty());

  ASSERT_EQ(g.SetClip(Rect(0, 0, 20, 20)), Ok);
  const GraphicsState outer = g.Save();
  // The intersection of (0, 0, 20, 20) with (10, 5, 20, 20) is x 10 to 20 and y 5 to 20, giving
  // (10, 5, 10, 15).
  ASSERT_EQ(g.SetClip(Rect(10, 5, 20, 20), CombineModeIntersect), Ok);
  g.GetClipBounds(&bounds);
  EXPECT_EQ(bounds.X, 10);
  EXPECT_EQ(bounds.Y, 5);
  EXPECT_EQ(bounds.Width, 10);
  EXPECT_EQ(bounds.Height, 15);
  const GraphicsState inner = g.Save();
  // A clip that does not overlap leaves an empty region, so the white fill must leave the black
  // canvas untouched.
  ASSERT_EQ(g.SetClip(Rect(100, 100, 5, 5), CombineModeIntersect), Ok);
  EXPECT_TRUE(g.IsClipEmpty());
  g.FillRectangle(&white, 0, 0, 40, 30);
  EXPECT_EQ(canvas.CountNot(0), 0) << "an empty clip lets nothing through";

  // Restoring the outer state forgets the inner one too.
  ASSERT_EQ(g.Restore(outer), Ok);
  g.GetClipBounds(&bounds);
  EXPECT_EQ(bounds.Width, 20);
  EXPECT_EQ(bounds.Height, 20);
  // Restoring a state saved after the one already restored still returns Ok, but it changes
  // nothing.
  EXPECT_EQ(g.Restore(inner), Ok);
  g.GetClipBounds(&bounds);
  EXPECT_EQ(bounds.Width, 20) << "a state restored past is gone";
  g.FillRectangle(&white, 0, 0, 40, 30);
  // The 20 x 20 clip lets exactly 400 pixels through.
  EXPECT_EQ(canvas.CountNot(0), 20 * 20);

  EXPECT_EQ(g.SetClip(Rect(0, 0, 5, 5), CombineModeUnion), NotImplemented);
  EXPECT_EQ(g.GetLastStatus(), NotImplemented);
  // With the clip reset, all 40 x 30 = 1200 pixels are filled.
  ASSERT_EQ(g.ResetClip(), Ok);
  g.FillRectangle(&white, 0, 0, 40, 30);
  EXPECT_EQ(canvas.CountNot(0), 40 * 30);
}

// Corners beyond the platform's infinite clip are clamped to it, never overflow.
TEST_F(Clip, HugeAndNegativeRectanglesAreSafe) {
  keltest::Canvas canvas(16, 16, 0);
  Graphics g(canvas.Dc());
  SolidBrush white(Color(255, 255, 255, 255));
  // An INT_MIN origin with an INT_MAX size ends at -1, wholly above and left of the canvas, so
  // nothing is drawn.
  ASSERT_EQ(g.SetClip(Rect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647)), Ok);
  g.FillRectangle(&white, 0, 0, 16, 16);
  EXPECT_EQ(canvas.CountNot(0), 0);
  // 4 + INT_MAX overflows an int; the clip must still cover 4 to 15 on each axis, which is 12 x 12
  // pixels.
  ASSERT_EQ(g.SetClip(Rect(4, 4, 2147483647, 2147483647)), Ok);
  g.FillRectangle(&white, 0, 0, 16, 16);
  EXPECT_EQ(canvas.CountNot(0), 12 * 12);
  // A negative size gives an empty clip rather than a flipped rectangle.
  ASSERT_EQ(g.SetClip(Rect(8, 8, -4, -4)), Ok);
  EXPECT_TRUE(g.IsClipEmpty());
}

}  // namespace
