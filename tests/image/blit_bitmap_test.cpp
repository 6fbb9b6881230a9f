// The bitmap blits through the surface: a decoded picture placed, clipped, keyed and mixed on
// a real back buffer.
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

class BitmapBlit : public ::testing::Test {
 protected:
  void SetUp() override {
    CKelGraphics().GdiInit();
    dir_ = keltest::MakeTempDir("bitmap-blit");
    Bytes bgr;  // pixel (x, y): B = x, G = y, R = 200; (5, 5) is the key colour 1, 2, 3
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) bgr.insert(bgr.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200});
    // The bytes go in B, G, R order, so 3, 2, 1 is the colour R 1, G 2, B 3 at offset (5 * 100 +
    // 5) * 3.
    std::copy_n(Bytes{3, 2, 1}.begin(), 3, bgr.begin() + (5 * 100 + 5) * 3);
    path_ = dir_ + "/picture.bmp";
    keltest::WriteBmp24(path_, 100, 80, bgr);
  }
  void TearDown() override { keltest::RemoveTree(dir_); }

  // Fills every byte of every row, row padding included, with 9, so any pixel left undrawn reads
  // 9, 9, 9.
  keltest::PixelView Filled(CKelGraphics& surface, int width, int height) {
    EXPECT_TRUE(surface.Init(width, height));
    keltest::PixelView view = keltest::SurfacePixels(surface);
    for (int y = 0; y < height; ++y) std::fill(view.At(0, y), view.At(0, y) + view.stride, 9);
    return view;
  }
  static Bytes At(const keltest::PixelView& view, int x, int y) { return Bytes(view.At(x, y), view.At(x, y) + 3); }

  std::string dir_, path_;
};

// At x -30 the first 30 columns fall off, and from y 450 only 480 - 450 = 30 rows fit. So surface
// (0,450) shows picture (30,0), (69,479) shows picture (99,29), and column 70 lies past the
// picture.
TEST_F(BitmapBlit, WholePictureClippedAtTheLeftAndBottomEdges) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 640, 480);
  CKelBitmap bitmap(keltest::Widen(path_).c_str());
  ASSERT_EQ(bitmap.GetWidth(), 100);
  surface.Draw(&bitmap, -30, 450);
  EXPECT_EQ(At(view, 0, 450), (Bytes{30, 0, 200}));
  EXPECT_EQ(At(view, 69, 479), (Bytes{99, 29, 200}));
  EXPECT_EQ(At(view, 70, 450), (Bytes{9, 9, 9}));
}

TEST_F(BitmapBlit, KeyAndConstantAlpha) {
  CKelGraphics surface;
  const keltest::PixelView view = Filled(surface, 50, 50);
  CKelBitmap keyed(keltest::Widen(path_).c_str(), 1, 2, 3);
  surface.Draw(&keyed, 0, 0, 0, 0, 10, 10);
  EXPECT_EQ(At(view, 5, 5), (Bytes{9, 9, 9}));     // the key pixel is left out
  EXPECT_EQ(At(view, 4, 5), (Bytes{4, 5, 200}));  // its neighbours are drawn
  // At alpha 128 the red channel is 9 + ((200 - 9) * 128 >> 8) = 9 + 95 = 104.
  surface.Draw(&keyed, 20, 0, 0, 0, 10, 10, 128);
  EXPECT_EQ(At(view, 25, 5), (Bytes{9, 9, 9}));
  EXPECT_EQ(At(view, 20, 0)[2], 9 + ((200 - 9) * 128 >> 8));
  // A snapshot of all 50 rows; none of the three draws below may change a byte.
  const Bytes before(view.At(0, 0), view.At(0, 49) + view.stride);
  surface.Draw(&keyed, 0, 0, 0);                   // alpha 0
  surface.Draw(&keyed, 0, 0, -1, 0, 10, 10);       // source left of the picture
  // Extreme coordinates must clip to nothing rather than wrap into the surface.
  surface.Draw(&keyed, INT_MIN, 0, INT_MIN, 0, INT_MAX, 10);
  EXPECT_EQ(Bytes(view.At(0, 0), view.At(0, 49) + view.stride), before);
}

// Both surfaces start identical, so any difference comes from the alpha-255 path.
TEST_F(BitmapBlit, Alpha255EqualsThePlainForm) {
  CKelBitmap bitmap(keltest::Widen(path_).c_str());
  CKelGraphics plain, opaque;
  const keltest::PixelView a = Filled(plain, 33, 21), b = Filled(opaque, 33, 21);
  plain.Draw(&bitmap, -4, 3);
  opaque.Draw(&bitmap, -4, 3, 255);
  EXPECT_EQ(Bytes(a.At(0, 0), a.At(0, 20) + a.stride), Bytes(b.At(0, 0), b.At(0, 20) + b.stride));
}

}  // namespace
