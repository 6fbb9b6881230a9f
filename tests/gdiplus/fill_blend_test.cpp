// Rectangle fills with translucent brushes give exactly what pixman's OVER gives with the
// brush's premultiplied 8 x 8 cell (or solid colour) on any target contents: case i is seeded
// with i, and replays alone.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/wingdi.h>

#include "../../src/platform/linux/gdiplus/render_p.h"
#include "canvas.h"

using namespace Gdiplus;

namespace {

// A DIB section of random bytes in a memory DC, top-down or bottom-up.
class RandomTarget {
 public:
  RandomTarget(int width, int height, bool bottomUp, std::mt19937& rng) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = bottomUp ? height : -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    section_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    SelectObject(dc_, section_);
    kelplat::GetPixelTarget(dc_, &target_);
    bytes_ = static_cast<std::uint8_t*>(pixels);
    size_ = std::size_t((width * 3 + 3) & ~3) * height;
    for (std::size_t i = 0; i < size_; ++i) bytes_[i] = std::uint8_t(rng());
  }
  ~RandomTarget() {
    DeleteDC(dc_);
    DeleteObject(section_);
  }
  RandomTarget(const RandomTarget&) = delete;
  RandomTarget& operator=(const RandomTarget&) = delete;

  HDC Dc() const { return dc_; }
  const kelplat::PixelTarget& Target() const { return target_; }
  std::vector<std::uint8_t> Bytes() const { return std::vector<std::uint8_t>(bytes_, bytes_ + size_); }
  void Restore(const std::vector<std::uint8_t>& bytes) { std::memcpy(bytes_, bytes.data(), size_); }

 private:
  HBITMAP section_ = nullptr;
  HDC dc_ = nullptr;
  kelplat::PixelTarget target_;
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

ARGB RandomColour(std::mt19937& rng) {
  const std::uint32_t alphas[] = {0, 255, 1, 254, 128};
  const std::uint32_t a = rng() % 3 == 0 ? alphas[rng() % 5] : rng() % 256;
  return (a << 24) | (rng() & 0xFFFFFFu);
}

// What pixman's OVER makes of the brush over the box [x, x + w) x [y, y + h) of the target.
void ReferenceFill(const kelplat::PixelTarget& target, bool hatch, HatchStyle style, ARGB fore, ARGB back, int x,
                   int y, int w, int h) {
  pixman_image_t* source =
      hatch ? kelplat::CreateHatchSource(style, fore, back) : kelplat::CreateSolidSource(fore);
  kelplat::CompositeOver(target, source, 0, 0, nullptr,
                         kelplat::BoxOnTarget(target, x, y, double(x) + w, double(y) + h));
  pixman_image_unref(source);
}

using FillBlend = keltest::GdiplusTest;

TEST_F(FillBlend, TranslucentFillsMatchPixmanOverOnRandomTargets) {
  for (int seed = 0; seed < 400; ++seed) {
    std::mt19937 rng(seed);
    const int width = 1 + int(rng() % 70), height = 1 + int(rng() % 40);
    RandomTarget target(width, height, seed % 4 == 3, rng);
    const bool hatch = seed % 5 != 4;
    const HatchStyle style = HatchStyle(rng() % HatchStyleTotal);
    const ARGB fore = RandomColour(rng), back = RandomColour(rng);
    const int x = int(rng() % (width + 20)) - 10, y = int(rng() % (height + 20)) - 10;
    const int w = int(rng() % (width + 20)), h = int(rng() % (height + 20));
    const std::vector<std::uint8_t> before = target.Bytes();

    ReferenceFill(target.Target(), hatch, style, fore, back, x, y, w, h);
    const std::vector<std::uint8_t> want = target.Bytes();
    target.Restore(before);
    Graphics g(target.Dc());
    if (hatch) {
      HatchBrush brush(style, Color(fore), Color(back));
      ASSERT_EQ(g.FillRectangle(&brush, x, y, w, h), Ok);
    } else {
      SolidBrush brush{Color(fore)};
      ASSERT_EQ(g.FillRectangle(&brush, x, y, w, h), Ok);
    }
    ASSERT_EQ(target.Bytes(), want) << "seed " << seed << ": " << width << "x" << height << " style " << style
                                    << std::hex << " fore " << fore << " back " << back;
  }
}

// Every alpha of the foreground over every byte value of the target, all three channels.
TEST_F(FillBlend, EveryAlphaOverEveryByteMatchesPixman) {
  std::mt19937 rng(7);
  RandomTarget target(256, 8, false, rng);
  std::vector<std::uint8_t> ramp = target.Bytes();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 256; ++x)
      for (int c = 0; c < 3; ++c) ramp[std::size_t(y) * 768 + x * 3 + c] = std::uint8_t(x + 85 * c);
  for (std::uint32_t a = 0; a < 256; ++a) {
    const ARGB fore = (a << 24) | (rng() & 0xFFFFFFu);
    const ARGB back = ((255 - a) << 24) | (rng() & 0xFFFFFFu);
    target.Restore(ramp);
    ReferenceFill(target.Target(), true, HatchStyle50Percent, fore, back, 0, 0, 256, 8);
    const std::vector<std::uint8_t> want = target.Bytes();
    target.Restore(ramp);
    Graphics g(target.Dc());
    HatchBrush brush(HatchStyle50Percent, Color(fore), Color(back));
    g.FillRectangle(&brush, 0, 0, 256, 8);
    ASSERT_EQ(target.Bytes(), want) << "alpha " << a;
  }
}

}  // namespace
