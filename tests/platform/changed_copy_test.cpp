// Copies that find what they changed: the destination ends up as a plain copy leaves it, and
// the reported rectangles cover every pixel that changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "gdi/changed_copy_p.h"

namespace {

// Only None and OnePixel get checks on the rectangle list beyond coverage and bounds.
enum class Change { None, OnePixel, Scattered, Sprites, Everything };

struct Case {
  const char* what;
  Change change;
};

// Makes `after` from `before` by the given kind of change.
void ApplyChange(Change change, std::mt19937& rng, int width, int height, int stride, std::vector<std::uint8_t>* after) {
  // Flips one random channel byte of pixel (x, y) by XOR with a value in 1..255, so that byte
  // always changes; only the 3 pixel bytes at y*stride + x*3 are touched, never row padding or
  // guard bytes. Two pokes on the same byte can cancel, which is why the coverage check compares
  // bytes instead of trusting the pokes.
  auto poke = [&](int x, int y) { (*after)[static_cast<std::size_t>(y) * stride + x * 3 + rng() % 3] ^= 1 + rng() % 255; };
  switch (change) {
    case Change::None:
      break;
    case Change::OnePixel:
      poke(rng() % width, rng() % height);
      break;
    case Change::Scattered:
      for (int i = 0; i < 12; ++i) poke(rng() % width, rng() % height);
      break;
    case Change::Sprites:
      for (int s = 0; s < 3; ++s) {
        const int x0 = rng() % width, y0 = rng() % height;
        // Each sprite is a 9x9 block clipped at the right and bottom edges: x0 = width-2 leaves
        // only 2 columns.
        for (int y = y0; y < std::min(height, y0 + 9); ++y) {
          for (int x = x0; x < std::min(width, x0 + 9); ++x) poke(x, y);
        }
      }
      break;
    case Change::Everything:
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) poke(x, y);
      }
      break;
  }
}

TEST(CopyFindingChanges, EqualsAPlainCopyAndCoversEveryChangedPixel) {
  const Case cases[] = {{"nothing", Change::None},          {"one pixel", Change::OnePixel},
                        {"scattered", Change::Scattered},   {"sprite-like", Change::Sprites},
                        {"everything", Change::Everything}};
  for (const Case& c : cases) {
    for (int seed = 0; seed < 40; ++seed) {
      std::mt19937 rng(seed);
      // Width 1..200, height 1..40, and 0..6 padding bytes per row, so strides need not be
      // multiples of 4: width 5 gives rows of 15 bytes and strides of 15..21.
      const int width = 1 + static_cast<int>(rng() % 200);
      const int height = 1 + static_cast<int>(rng() % 40);
      const int stride = width * 3 + static_cast<int>(rng() % 7);
      SCOPED_TRACE(::testing::Message() << c.what << " seed " << seed << " " << width << "x" << height);
      // 16 guard bytes follow the last row; src starts as a copy of dst, so only pixel bytes
      // differ and equality afterwards means every changed byte was copied.
      std::vector<std::uint8_t> dst(static_cast<std::size_t>(stride) * height + 16);
      for (auto& byte : dst) byte = static_cast<std::uint8_t>(rng());
      std::vector<std::uint8_t> src = dst;  // same rows, same padding
      ApplyChange(c.change, rng, width, height, stride, &src);
      const std::vector<std::uint8_t> before = dst;

      std::vector<kelplat::PixelRect> changed;
      // 5 and 7 are an offset added to the reported rectangles: the checks below expect them in
      // the image's coordinates shifted by (5, 7).
      kelplat::CopyFindingChanges({dst.data(), stride}, {src.data(), stride}, width, height, 5, 7, &changed);
      EXPECT_EQ(dst, src);  // padding and guard bytes equal in both already

      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * stride + x * 3;
          if (std::memcmp(&before[at], &src[at], 3) == 0) continue;
          bool covered = false;
          for (const auto& r : changed) {
            // Pixel (x, y) must fall inside some rectangle after the shift: pixel (0, 0) needs one
            // containing (5, 7).
            covered |= x + 5 >= r.x && x + 5 < r.x + r.width && y + 7 >= r.y && y + 7 < r.y + r.height;
          }
          ASSERT_TRUE(covered) << "pixel " << x << "," << y;
        }
      }
      // Rectangles stay within the shifted image, [5, 5+width) by [7, 7+height).
      for (const auto& r : changed) {
        EXPECT_GE(r.x, 5);
        EXPECT_GE(r.y, 7);
        EXPECT_LE(r.x + r.width, 5 + width);
        EXPECT_LE(r.y + r.height, 7 + height);
      }
      if (c.change == Change::None) {
        EXPECT_TRUE(changed.empty());
      }
      if (c.change == Change::OnePixel) {
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_LE(changed[0].width, 32);  // one chunk, one row
        EXPECT_EQ(changed[0].height, 1);
      }
    }
  }
}

}  // namespace
