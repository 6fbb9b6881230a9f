// The TGA blits through the surface: placement and clip on a real back buffer, the alpha
// rules, and pictures without pixels. The back buffer is read through its DIB section.
#include <gtest/gtest.h>
#include <kelimage/KelImage.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Picture pixel (x, y) of the test pictures: B = x, G = y, R = 200, alpha as given.
Bytes Picture(int width, int height, std::uint8_t alpha) {
  Bytes bgra;
  for (int y = 0; y < height; ++y) {
    // Each pixel is four bytes in the order B, G, R, alpha, and rows run top to bottom; x and y
    // are cast to a byte, which no picture here is large enough to wrap.
    for (int x = 0; x < width; ++x) bgra.insert(bgra.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200, alpha});
  }
  return bgra;
}

// Each test gets a fresh temporary folder for the TGA files it writes, and TearDown removes it.
class TgaBlit : public ::testing::Test {
 protected:
  void SetUp() override {
    CKelGraphics().GdiInit();
    dir_ = keltest::MakeTempDir("tga-blit");
  }
  void TearDown() override { keltest::RemoveTree(dir_); }

  std::string WritePicture(int width, int height, std::uint8_t alpha) {
    // Width, height and alpha all go into the file name, so pictures that differ in any of them
    // never overwrite each other within one test.
    const std::string path = dir_ + "/p" + std::to_string(width) + "x" + std::to_string(height) + "a" + std::to_string(alpha) + ".tga";
    keltest::WriteTga32(path, width, height, Picture(width, height, alpha));
    return path;
  }

  // A surface whose every byte, alignment bytes included, is `fill`.
  static keltest::PixelView Filled(CKelGraphics& surface, int width, int height, std::uint8_t fill) {
    EXPECT_TRUE(surface.Init(width, height));
    keltest::PixelView view = keltest::SurfacePixels(surface);
    // Filling the whole stride also sets the padding bytes past width * 3, so a stray write into
    // them shows up later.
    for (int y = 0; y < height; ++y) std::fill(view.At(0, y), view.At(0, y) + view.stride, fill);
    return view;
  }

  static Bytes Snapshot(const keltest::PixelView& view) {
    Bytes bytes;
    // Whole rows are copied, padding included, so comparing two snapshots catches any write
    // outside the pixels.
    for (int y = 0; y < view.height; ++y) bytes.insert(bytes.end(), view.At(0, y), view.At(0, y) + view.stride);
    return bytes;
  }

  std::string dir_;
};

TEST_F(TgaBlit, WholePictureClippedAtTheLeftAndBottomEdges) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 640, 480, 9);
  CKelTga tga(WritePicture(100, 80, 255).c_str());
  // At x -30, y 450 the left 30 columns and the bottom 50 rows fall off the 640 x 480 surface,
  // which leaves a 70 x 30 block whose first surface pixel is picture pixel (30, 0).
  surface.Draw(&tga, -30, 450);
  EXPECT_EQ(Bytes(view.At(0, 450), view.At(0, 450) + 3), (Bytes{30, 0, 200}));
  // Surface (69, 479) maps to picture (69 + 30, 479 - 450) = (99, 29).
  EXPECT_EQ(Bytes(view.At(69, 479), view.At(69, 479) + 3), (Bytes{99, 29, 200}));
  // Column 70 and row 449 lie just outside the drawn block, so they keep the fill value 9.
  EXPECT_EQ(Bytes(view.At(70, 450), view.At(70, 450) + 3), (Bytes{9, 9, 9}));
  EXPECT_EQ(Bytes(view.At(0, 449), view.At(0, 449) + 3), (Bytes{9, 9, 9}));
}

TEST_F(TgaBlit, SourceRectangleCutAtThePictureEdges) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 640, 480, 9);
  CKelTga tga(WritePicture(120, 60, 255).c_str());
  // The 100 x 100 source rectangle at (50, 20) is cut to the 120 x 60 picture, which leaves 70 x
  // 40 drawn at (10, 10) through (79, 49).
  surface.Draw(&tga, 10, 10, 50, 20, 100, 100);
  EXPECT_EQ(Bytes(view.At(10, 10), view.At(10, 10) + 3), (Bytes{50, 20, 200}));
  EXPECT_EQ(Bytes(view.At(79, 49), view.At(79, 49) + 3), (Bytes{119, 59, 200}));
  EXPECT_EQ(view.At(80, 49)[0], 9);
  EXPECT_EQ(view.At(79, 50)[0], 9);
}

// Exactly the surface's pixels are written; the alignment bytes of each row never change.
TEST_F(TgaBlit, PictureLargerThanAnOddWidthSurface) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 37, 23, 9);
  CKelTga tga(WritePicture(60, 40, 255).c_str());
  surface.Draw(&tga, 0, 0);
  for (int y = 0; y < 23; ++y) {
    EXPECT_EQ(Bytes(view.At(36, y), view.At(36, y) + 3), (Bytes{36, static_cast<std::uint8_t>(y), 200}));
    // Everything from byte 37 * 3 to the end of the row is padding.
    EXPECT_EQ(Bytes(view.At(37, y), view.At(0, y) + view.stride), Bytes(view.stride - 37 * 3, 9)) << "row " << y;
  }
}

TEST_F(TgaBlit, AlphaRules) {
  struct Case {
    std::uint8_t pictureAlpha;
    int constantAlpha;  // -1: the form without it
    std::uint8_t expectedRed;  // red 200 over surface 9
  };
  // With constant alpha the weight is floor(pictureAlpha * constant / 256), for example 200 * 100
  // / 256 = 78 and 127 * 2 / 256 = 0, and red becomes 9 + (191 * weight >> 8). Picture alpha 255
  // without a constant copies 200 outright.
  const Case cases[] = {
      {255, -1, 200}, {0, -1, 9},     {128, -1, 9 + (191 * 128 >> 8)}, {255, 255, 200},
      {255, 128, 9 + (191 * 127 >> 8)}, {200, 100, 9 + (191 * 78 >> 8)}, {255, 1, 9},   {255, 0, 9},
      {127, 2, 9},    {128, 2, 9 + (191 * 1 >> 8)},
  };
  for (const Case& c : cases) {
    CKelGraphics surface;
    const keltest::PixelView view = Filled(surface, 8, 4, 9);
    CKelTga tga(WritePicture(4, 2, c.pictureAlpha).c_str());
    if (c.constantAlpha < 0) {
      // Drawn at (1, 1), so surface pixel (2, 1) is picture pixel (1, 0).
      surface.Draw(&tga, 1, 1, 0, 0, 4, 2);
    } else {
      surface.Draw(&tga, 1, 1, 0, 0, 4, 2, static_cast<unsigned char>(c.constantAlpha));
    }
    EXPECT_EQ(view.At(2, 1)[2], c.expectedRed) << "alpha " << int(c.pictureAlpha) << " constant " << c.constantAlpha;
  }
}

TEST_F(TgaBlit, ConstantAlpha255EqualsThePlainForm) {
  const Bytes half = Picture(50, 30, 77);
  keltest::WriteTga32(dir_ + "/mixed.tga", 50, 30, half);
  CKelTga tga((dir_ + "/mixed.tga").c_str());
  CKelGraphics plain, faded;
  const keltest::PixelView a = Filled(plain, 45, 27, 100), b = Filled(faded, 45, 27, 100);
  // x -3 with source x 1 clips both left edges, and alpha 77 makes every pixel a mix.
  plain.Draw(&tga, -3, 2, 1, 0, 50, 30);
  faded.Draw(&tga, -3, 2, 1, 0, 50, 30, 255);
  EXPECT_EQ(Snapshot(a), Snapshot(b));
}

TEST_F(TgaBlit, PicturesWithoutPixelsDrawNothing) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 20, 20, 9);
  const Bytes before = Snapshot(view);
  CKelTga lost(WritePicture(10, 10, 255).c_str());
  // Width stays 10, as the assert below checks, but the pixels are gone.
  lost.Init((dir_ + "/missing.tga").c_str());  // keeps its size, loses its pixels
  ASSERT_EQ(lost.GetWidth(), 10u);
  CKelTga empty;
  surface.Draw(&lost, 0, 0);
  surface.Draw(&lost, 0, 0, 0, 0, 10, 10, 128);
  surface.Draw(&empty, 0, 0);
  surface.Draw(static_cast<CKelTga*>(nullptr), 0, 0);
  CKelTga tga(WritePicture(10, 10, 255).c_str());
  // These four calls place the picture wholly beyond each edge in turn.
  surface.Draw(&tga, -10, 0);
  surface.Draw(&tga, 20, 0);
  surface.Draw(&tga, 0, -10);
  surface.Draw(&tga, 0, 20);
  // A negative source origin and a zero width are rejected before any pixel is touched.
  surface.Draw(&tga, 0, 0, -1, 0, 5, 5);
  surface.Draw(&tga, 0, 0, 0, 0, 0, 5);
  // Adding these positions and sizes overflows int, and nothing may be drawn.
  surface.Draw(&tga, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  surface.Draw(&tga, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 200);
  // No call above changed any byte, padding included.
  EXPECT_EQ(Snapshot(view), before);

  CKelGraphics unsized;
  // There are no expectations here: the test passes as long as drawing on a surface that was never
  // sized returns.
  unsized.Draw(&tga, 0, 0);  // no back buffer yet
}

}  // namespace
