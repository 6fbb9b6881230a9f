// The dirty list of the README's host: a window-sized colour background and one 24 x 24 picture
// moving. The background is drawn in pieces, so each frame's dirty list is what the picture
// uncovers and covers, not the whole window, and the pixels still equal a full repaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The dirty rectangles' area inside the window (the list's entries never overlap).
double WindowShare(CKelZang& zang) {
  double area = 0;
  for (const CKelRect& r : zang.rectList) {
    const std::int64_t x0 = std::max(0, r.X), y0 = std::max(0, r.Y);
    const std::int64_t x1 = std::min<std::int64_t>(kWidth, static_cast<std::int64_t>(r.X) + r.Width);
    const std::int64_t y1 = std::min<std::int64_t>(kHeight, static_cast<std::int64_t>(r.Y) + r.Height);
    if (x1 > x0 && y1 > y0) area += static_cast<double>((x1 - x0) * (y1 - y0));
  }
  return area / (static_cast<double>(kWidth) * kHeight);
}

TEST(SceneDirtyShare, AColourBackgroundStaysOutOfTheDirtyListOfAMovingSprite) {
  const std::string dir = keltest::MakeTempDir("share");
  std::vector<std::uint8_t> px(24 * 24 * 4);
  for (int i = 0; i < 24 * 24; ++i) {
    const int x = i % 24 - 12, y = i / 24 - 12;
    px[i * 4 + 0] = static_cast<std::uint8_t>(7 * i);
    px[i * 4 + 1] = 180;
    px[i * 4 + 2] = 40;
    px[i * 4 + 3] = static_cast<std::uint8_t>(x * x + y * y < 100 ? 255 : (x * x + y * y < 144 ? 120 : 0));
  }
  const std::string path = dir + "/ball.tga";
  keltest::WriteTga32(path, 24, 24, px);

  CKelGraphics surface, expected;
  ASSERT_TRUE(surface.Init(kWidth, kHeight));
  ASSERT_TRUE(expected.Init(kWidth, kHeight));
  CPaintDC paint{nullptr};
  surface.InitGraphics(&paint);
  CKelColor sky{40, 60, 110};
  CKelTga ball{path.c_str()};
  CKelSprite back, sprite;
  back.Init(&sky);
  sprite.Init(&ball);

  // One pixel a step, then a jump across the window, then back over the start.
  std::vector<CPoint> places;
  for (int step = 0; step < 12; ++step) places.emplace_back(step, 40);
  places.emplace_back(500, 300);
  places.emplace_back(0, 40);
  places.emplace_back(-10, -10);
  double worst = 0;
  for (std::size_t frame = 0; frame < places.size(); ++frame) {
    surface.InitSprite();
    surface.AddSprite(&back, 0, 0, kWidth, kHeight, 0, 0, 255);
    surface.AddSprite(&sprite, places[frame].x, places[frame].y, 255);
    surface.DrawSprite();
    if (frame > 0) worst = std::max(worst, WindowShare(surface.zangList));

    expected.FillRectangle(0, 0, kWidth, kHeight, 40, 60, 110);
    expected.Draw(&ball, places[frame].x, places[frame].y);
    const keltest::PixelView a = keltest::SurfacePixels(surface);
    const keltest::PixelView e = keltest::SurfacePixels(expected);
    int stale = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) stale += std::equal(a.At(x, y), a.At(x, y) + 3, e.At(x, y)) ? 0 : 1;
    }
    EXPECT_EQ(0, stale) << "frame " << frame;
  }
  // The jump dirties two 25 x 25 areas (0.4 %); a step one 26 x 25 area.
  EXPECT_LT(worst, 0.01);
  surface.ClearSprite();
  keltest::RemoveTree(dir);
}

}  // namespace
