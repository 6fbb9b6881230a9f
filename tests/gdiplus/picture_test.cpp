// Pictures drawn on a 24-bit target: at their size, scaled, from a source rectangle, keyed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

constexpr std::uint32_t kGrey = 0x404040;
constexpr std::uint32_t kKey = 0xFF00FF;

// A 24-bit picture of 2 x 2 blocks; block (bx, by) has colour Colour(bx, by), except the
// blocks listed as key.
std::uint32_t BlockColour(int bx, int by) { return 0x102030u + 0x300000u * bx + 0x000050u * by; }

Bitmap* MakePicture(int blocksX, int blocksY, bool keyDiagonal) {
  Bitmap* bitmap = new Bitmap(blocksX * 2, blocksY * 2, PixelFormat24bppRGB);
  BitmapData data;
  bitmap->LockBits(nullptr, ImageLockModeWrite, PixelFormat24bppRGB, &data);
  for (int y = 0; y < blocksY * 2; ++y)
    for (int x = 0; x < blocksX * 2; ++x) {
      const int bx = x / 2, by = y / 2;
      const std::uint32_t c = keyDiagonal && bx == by ? kKey : BlockColour(bx, by);
      auto* p = static_cast<std::uint8_t*>(data.Scan0) + y * data.Stride + x * 3;
      p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16);
    }
  bitmap->UnlockBits(&data);
  return bitmap;
}

using Pictures = keltest::GdiplusTest;

TEST_F(Pictures, AtAPointCopiesExactlyItsPixels) {
  std::unique_ptr<Bitmap> picture(MakePicture(3, 2, false));
  keltest::Canvas canvas(20, 20, kGrey);
  Graphics g(canvas.Dc());
  ASSERT_EQ(g.DrawImage(picture.get(), 5, 7), Ok);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 5 && x < 11 && y >= 7 && y < 11;
      ASSERT_EQ(canvas.At(x, y), inside ? BlockColour((x - 5) / 2, (y - 7) / 2) : kGrey) << x << "," << y;
    }
}

TEST_F(Pictures, ColourKeyLeavesOutExactlyTheKeyAtAPointAndScaled) {
  std::unique_ptr<Bitmap> picture(MakePicture(3, 3, true));
  // One step off the key in blue: drawn.
  BitmapData data;
  Rect corner(5, 0, 1, 1);
  picture->LockBits(&corner, ImageLockModeWrite, PixelFormat24bppRGB, &data);
  static_cast<std::uint8_t*>(data.Scan0)[0] = 0xFE;
  picture->UnlockBits(&data);
  ImageAttributes attributes;
  attributes.SetColorKey(Color(255, 255, 0, 255), Color(255, 255, 0, 255));

  keltest::Canvas canvas(20, 20, kGrey);
  Graphics g(canvas.Dc());
  ASSERT_EQ(g.DrawImage(picture.get(), Rect(2, 3, 6, 6), 0, 0, 6, 6, UnitPixel, &attributes), Ok);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const int bx = x / 2, by = y / 2;
      std::uint32_t want = bx == by ? kGrey : BlockColour(bx, by);
      if (x == 5 && y == 0) want = (BlockColour(2, 0) & 0xFFFF00) | 0xFE;
      ASSERT_EQ(canvas.At(2 + x, 3 + y), want) << x << "," << y;
    }

  // Scaled 2x: the middles of the key blocks stay, the middles of the other blocks are drawn.
  keltest::Canvas scaled(20, 20, kGrey);
  Graphics gs(scaled.Dc());
  ASSERT_EQ(gs.DrawImage(picture.get(), Rect(1, 1, 12, 12), 0, 0, 6, 6, UnitPixel, &attributes), Ok);
  for (int by = 0; by < 3; ++by)
    for (int bx = 0; bx < 3; ++bx) {
      const int cx = 1 + bx * 4 + 1, cy = 1 + by * 4 + 1;  // the 2 x 2 middle of a 4 x 4 block
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint32_t got = scaled.At(cx + dx, cy + dy);
          if (bx == by) {
            EXPECT_EQ(got, kGrey) << bx << "," << by;
          } else if (!(bx == 2 && by == 0)) {
            EXPECT_EQ(got, BlockColour(bx, by)) << bx << "," << by;
          }
        }
    }
  int x0, y0, x1, y1;
  scaled.InkBox(kGrey, &x0, &y0, &x1, &y1);
  EXPECT_GE(x0, 1);
  EXPECT_GE(y0, 1);
  EXPECT_LE(x1, 12);
  EXPECT_LE(y1, 12);
}

TEST_F(Pictures, ScalingTwiceStretchesBothWays) {
  std::unique_ptr<Bitmap> picture(MakePicture(2, 2, false));
  keltest::Canvas canvas(20, 20, kGrey);
  Graphics g(canvas.Dc());
  ASSERT_EQ(g.DrawImage(picture.get(), 3, 4, 8, 8), Ok);
  int x0, y0, x1, y1;
  canvas.InkBox(kGrey, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 3);
  EXPECT_EQ(y0, 4);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 11);
  for (int by = 0; by < 2; ++by)
    for (int bx = 0; bx < 2; ++bx) {
      EXPECT_EQ(canvas.At(3 + bx * 4 + 1, 4 + by * 4 + 1), BlockColour(bx, by));
      EXPECT_EQ(canvas.At(3 + bx * 4 + 2, 4 + by * 4 + 2), BlockColour(bx, by));
    }
  // The Rect form and the four integers agree.
  keltest::Canvas other(20, 20, kGrey);
  Graphics go(other.Dc());
  go.DrawImage(picture.get(), Rect(3, 4, 8, 8));
  EXPECT_EQ(0, std::memcmp(canvas.Bits(), other.Bits(), std::size_t(canvas.Stride()) * 20));
}

TEST_F(Pictures, SourceRectanglePicksPartOfThePicture) {
  std::unique_ptr<Bitmap> picture(MakePicture(3, 3, false));
  keltest::Canvas canvas(20, 20, kGrey);
  Graphics g(canvas.Dc());
  ASSERT_EQ(g.DrawImage(picture.get(), RectF(0, 0, 2, 2), 2.0f, 4.0f, 2.0f, 2.0f, UnitPixel), Ok);
  EXPECT_EQ(canvas.At(0, 0), BlockColour(1, 2));
  EXPECT_EQ(canvas.At(1, 1), BlockColour(1, 2));
  EXPECT_EQ(canvas.CountNot(kGrey), 4);
}

// A source rectangle that reaches past the picture draws the part inside the picture where
// the scale puts it, and nothing where the source is outside, at every scale and on either
// side; a 1:1 draw is the exact copy.
TEST_F(Pictures, SourceRectanglesPastThePictureDrawNothingOutsideItAtEveryScale) {
  std::unique_ptr<Bitmap> picture(MakePicture(2, 2, false));  // 4 x 4
  const struct {
    float srcX, srcY;
    int inX0, inY0;  // the source pixels inside the picture: [in0, in0 + 2) of the 4 x 4 source
  } origins[] = {{2, 2, 0, 0}, {-2, -2, 2, 2}, {2, -2, 0, 2}};
  for (const auto& o : origins)
    for (int scale : {1, 2, 3}) {
      keltest::Canvas canvas(24, 24, kGrey);
      Graphics g(canvas.Dc());
      ASSERT_EQ(g.DrawImage(picture.get(), RectF(4, 4, REAL(4 * scale), REAL(4 * scale)), o.srcX, o.srcY, 4, 4,
                            UnitPixel),
                Ok);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          const int sx = x - 4 - o.inX0 * scale, sy = y - 4 - o.inY0 * scale;
          const bool inside = sx >= 0 && sx < 2 * scale && sy >= 0 && sy < 2 * scale;
          const std::uint32_t got = canvas.At(x, y);
          if (!inside) {
            ASSERT_EQ(got, kGrey) << "outside at " << x << "," << y << " scale " << scale << " origin " << o.srcX;
          } else if (scale == 1 || (sx % scale == scale / 2 && sy % scale == scale / 2)) {
            const int px = int(o.srcX) + o.inX0 + sx / scale, py = int(o.srcY) + o.inY0 + sy / scale;
            ASSERT_EQ(got, BlockColour(px / 2, py / 2)) << x << "," << y << " scale " << scale << " origin " << o.srcX;
          }
        }
    }
}

// A negative destination width or height mirrors the picture about that side.
TEST_F(Pictures, NegativeDestinationSizesMirror) {
  std::unique_ptr<Bitmap> picture(MakePicture(3, 2, false));  // 6 x 4
  const struct {
    int width, height;
  } cases[] = {{-6, 4}, {6, -4}, {-6, -4}};
  for (const auto& c : cases) {
    keltest::Canvas canvas(20, 20, kGrey);
    Graphics g(canvas.Dc());
    ASSERT_EQ(g.DrawImage(picture.get(), 10, 10, c.width, c.height), Ok);
    EXPECT_EQ(canvas.CountNot(kGrey), 24) << c.width << "x" << c.height;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        const int tx = c.width < 0 ? 9 - x : 10 + x, ty = c.height < 0 ? 9 - y : 10 + y;
        ASSERT_EQ(canvas.At(tx, ty), BlockColour(x / 2, y / 2)) << c.width << "x" << c.height << " at " << x << "," << y;
      }
  }
}

// At a point a picture is drawn at its physical size on the 96-dpi target: a 48-dpi picture
// twice as large, a 192-dpi one half as large; the rectangle forms ignore the resolution.
TEST_F(Pictures, AtAPointThePhysicalSizeCounts) {
  const struct {
    float dpiX, dpiY;
    int width, height;
  } cases[] = {{96, 96, 6, 4}, {48, 48, 12, 8}, {192, 96, 3, 4}, {96.012f, 96.012f, 6, 4}};
  for (const auto& c : cases) {
    std::unique_ptr<Bitmap> picture(MakePicture(3, 2, false));
    ASSERT_EQ(picture->SetResolution(c.dpiX, c.dpiY), Ok);
    keltest::Canvas canvas(40, 40, kGrey);
    Graphics g(canvas.Dc());
    ASSERT_EQ(g.DrawImage(picture.get(), 5, 7), Ok);
    int x0, y0, x1, y1;
    canvas.InkBox(kGrey, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 5) << c.dpiX;
    EXPECT_EQ(y0, 7) << c.dpiX;
    EXPECT_EQ(x1 - x0 + 1, c.width) << c.dpiX;
    EXPECT_EQ(y1 - y0 + 1, c.height) << c.dpiX;
    if (c.width == 6) {
      EXPECT_EQ(canvas.At(5, 7), BlockColour(0, 0));  // copied pixel for pixel
      EXPECT_EQ(canvas.At(10, 10), BlockColour(2, 1));
    }
    keltest::Canvas rect(40, 40, kGrey);
    Graphics gr(rect.Dc());
    gr.DrawImage(picture.get(), Rect(5, 7, 6, 4));
    EXPECT_EQ(rect.CountNot(kGrey), 24);
  }
}

TEST_F(Pictures, AlphaPicturesBlendAndEmptyPicturesFail) {
  Bitmap picture(2, 1, PixelFormat32bppARGB);
  BitmapData data;
  picture.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data);
  const std::uint8_t px[] = {255, 255, 255, 0, 255, 255, 255, 255};
  std::copy(px, px + 8, static_cast<std::uint8_t*>(data.Scan0));
  picture.UnlockBits(&data);
  keltest::Canvas canvas(4, 4, kGrey);
  Graphics g(canvas.Dc());
  g.DrawImage(&picture, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kGrey);
  EXPECT_EQ(canvas.At(1, 0), 0xFFFFFFu);

  Bitmap missing(L"/nonexistent/picture.png");
  EXPECT_NE(g.DrawImage(&missing, 0, 0), Ok);
  EXPECT_NE(g.GetLastStatus(), Ok);
  EXPECT_EQ(g.DrawImage(nullptr, 0, 0), InvalidParameter);
  EXPECT_EQ(canvas.CountNot(kGrey), 1);
  // Far outside, or huge: nothing drawn, nothing broken.
  EXPECT_EQ(g.DrawImage(&picture, Rect(-2000000000, 5, 2000000000, 2000000000)), Ok);
}

}  // namespace
