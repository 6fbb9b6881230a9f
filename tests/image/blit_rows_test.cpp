// The blit row loops after the clip, against a per-pixel model written from the rule "every
// requested pixel inside the picture whose destination is inside the surface is drawn": random
// placements, sizes and source rectangles on surfaces of odd widths. Case i is seeded with i;
// a mismatch names its seed and writes expected, actual and difference PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "image/blit_clip_p.h"
#include "image/blit_rows_p.h"
#include "support/image_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kel::BlitRect;
using kel::ColorKey;

constexpr ColorKey kKey = {40, 50, 60};
// Row padding is filled with this byte, so a blit that writes past width * 3 shows up in the byte
// comparison.
constexpr std::uint8_t kPadding = 0xC3;

struct Surface {
  int width, height;
  std::ptrdiff_t stride;
  Bytes bytes;
  // Three bytes per pixel; rows are stride bytes apart.
  std::uint8_t* Pixel(int x, int y) { return &bytes[y * stride + x * 3]; }
  kel::Surface24 View() { return {bytes.data(), stride, width, height}; }
};

Surface MakeSurface(std::mt19937& rng, int width, int height) {
  // The stride rounds width * 3 up to a multiple of 4. For width 5 that is (15 + 3) & ~3 = 16.
  Surface surface{width, height, (width * 3 + 3) & ~3, {}};
  surface.bytes.resize(static_cast<std::size_t>(surface.stride) * height);
  for (int y = 0; y < height; ++y) {
    for (std::ptrdiff_t i = 0; i < surface.stride; ++i) {
      surface.bytes[y * surface.stride + i] = i < width * 3 ? static_cast<std::uint8_t>(rng()) : kPadding;
    }
  }
  return surface;
}

// Runs of key colour, opaque, transparent and noisy pixels.
Bytes MakePicture(std::mt19937& rng, int width, int height, int bytesPerPixel) {
  Bytes pixels(static_cast<std::size_t>(width) * height * bytesPerPixel);
  int style = 0, run = 0;
  for (std::size_t p = 0; p < pixels.size(); p += bytesPerPixel) {
    // Runs of 1 to 9 pixels share a style: 0 is the key colour, 1 alpha 255, 2 alpha 0 and 3
    // noise. The alpha rules only apply to 4-byte pixels.
    if (run-- <= 0) style = static_cast<int>(rng() % 4), run = static_cast<int>(rng() % 9);
    for (int c = 0; c < bytesPerPixel; ++c) pixels[p + c] = static_cast<std::uint8_t>(rng());
    if (style == 0) pixels[p] = kKey.blue, pixels[p + 1] = kKey.green, pixels[p + 2] = kKey.red;
    if (bytesPerPixel == 4 && style < 3) pixels[p + 3] = style == 1 ? 255 : style == 2 ? 0 : pixels[p + 3];
  }
  return pixels;
}

// The weight runs from 0 to 256, where 256 gives s exactly. For s 200, d 9, a 128: (25600 + 1152)
// >> 8 = 104.
int Mix(int s, int d, int a) { return (s * a + d * (256 - a)) >> 8; }

// The model: one pixel at a time, no clip arithmetic beyond the rule itself.
void ModelBlit(Surface& surface, const Bytes& picture, int pictureWidth, int pictureHeight, int bytesPerPixel,
               BlitRect r, bool keyed, int alpha) {
  // Sizes are clamped to the picture as the clip does; every other pixel test is made pixel by
  // pixel below.
  const std::int64_t width = std::min<std::int64_t>(r.width, pictureWidth);
  const std::int64_t height = std::min<std::int64_t>(r.height, pictureHeight);
  // A source origin still negative once the surface's left or top edge is passed draws nothing.
  if (r.srcX + std::max<std::int64_t>(0, -std::int64_t{r.x}) < 0) return;
  if (r.srcY + std::max<std::int64_t>(0, -std::int64_t{r.y}) < 0) return;
  for (std::int64_t j = 0; j < height; ++j) {
    const std::int64_t py = r.srcY + j, dy = r.y + j;
    if (py < 0 || py >= pictureHeight || dy < 0 || dy >= surface.height) continue;
    for (std::int64_t i = 0; i < width; ++i) {
      const std::int64_t px = r.srcX + i, dx = r.x + i;
      if (px < 0 || px >= pictureWidth || dx < 0 || dx >= surface.width) continue;
      const std::uint8_t* s = &picture[(py * pictureWidth + px) * bytesPerPixel];
      std::uint8_t* d = surface.Pixel(static_cast<int>(dx), static_cast<int>(dy));
      // Constant alpha 255 becomes weight 256, an exact copy. For 4-byte pixels it is scaled by
      // the pixel's alpha: 255 with 128 gives 127, and 255 with 1 gives 0, leaving the pixel as it
      // was.
      int weight = alpha == 255 ? 256 : alpha;
      if (bytesPerPixel == 4) weight = alpha == 255 ? (s[3] == 255 ? 256 : s[3]) : (s[3] * alpha) >> 8;
      // A key pixel is skipped only when the form is keyed; weight 0 writes d back unchanged.
      if (keyed && s[0] == kKey.blue && s[1] == kKey.green && s[2] == kKey.red) continue;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Mix(s[c], d[c], weight));
    }
  }
}

// Channels go in reverse order, turning the BGR surface bytes into RGB, and padding is left out.
// Each differing channel becomes 255 in the difference picture.
void WriteFailurePngs(const std::string& tag, const Surface& expected, const Surface& actual) {
  const std::string dir = keltest::MakeTempDir("blit-failure-" + tag);
  Bytes e, a, diff;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      for (int c = 2; c >= 0; --c) {
        const std::uint8_t ev = expected.bytes[y * expected.stride + x * 3 + c];
        const std::uint8_t av = actual.bytes[y * actual.stride + x * 3 + c];
        e.push_back(ev), a.push_back(av), diff.push_back(ev == av ? 0 : 255);
      }
    }
  }
  keltest::WritePng(dir + "/expected.png", expected.width, expected.height, false, e);
  keltest::WritePng(dir + "/actual.png", actual.width, actual.height, false, a);
  keltest::WritePng(dir + "/difference.png", actual.width, actual.height, false, diff);
  ADD_FAILURE() << "pictures of the mismatch in " << dir;
}

int RandomIn(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Ranges reach a few pixels past the picture and the surface on every side, including negative
// sources and sizes. One request in five draws the whole picture from (0,0).
BlitRect RandomRequest(std::mt19937& rng, int pictureWidth, int pictureHeight, const Surface& surface) {
  BlitRect r = {RandomIn(rng, -pictureWidth - 5, surface.width + 5), RandomIn(rng, -pictureHeight - 5, surface.height + 5),
                RandomIn(rng, -8, pictureWidth + 2), RandomIn(rng, -8, pictureHeight + 2),
                RandomIn(rng, -3, pictureWidth + 40), RandomIn(rng, -3, pictureHeight + 40)};
  if (rng() % 5 == 0) r.srcX = r.srcY = 0, r.width = pictureWidth, r.height = pictureHeight;
  return r;
}

struct Form {
  const char* name;
  int bytesPerPixel;
  bool keyed;
};

const Form kForms[] = {{"bitmap", 3, false}, {"keyed bitmap", 3, true}, {"tga", 4, false}};
const int kAlphas[] = {0, 1, 2, 100, 128, 254, 255};

TEST(BlitRows, EveryFormMatchesThePerPixelModel) {
  // seed % 3 picks the form and (seed / 3) % 7 the alpha, so all 21 pairs repeat across the 600
  // seeds.
  for (unsigned seed = 0; seed < 600; ++seed) {
    std::mt19937 rng(seed);
    const Form& form = kForms[seed % 3];
    const int alpha = kAlphas[(seed / 3) % 7];
    const int pictureWidth = RandomIn(rng, 1, 70), pictureHeight = RandomIn(rng, 1, 40);
    const Bytes picture = MakePicture(rng, pictureWidth, pictureHeight, form.bytesPerPixel);
    // An odd width makes width * 3 odd, so every row has 1 to 3 padding bytes.
    Surface expected = MakeSurface(rng, RandomIn(rng, 1, 45) * 2 + 1, RandomIn(rng, 1, 50));
    Surface actual = expected;
    const BlitRect request = RandomRequest(rng, pictureWidth, pictureHeight, expected);

    // The model takes the unclipped request; the real path clips first and draws only when
    // ClipBlit agrees.
    ModelBlit(expected, picture, pictureWidth, pictureHeight, form.bytesPerPixel, request, form.keyed, alpha);
    BlitRect rect = request;
    if (kel::ClipBlit(rect, pictureWidth, pictureHeight, actual.width, actual.height)) {
      if (form.bytesPerPixel == 4) {
        kel::BlitBgraRows(actual.View(), picture.data(), pictureWidth, rect, alpha);
      } else if (seed % 2) {  // bottom-up storage: the top row last in memory, negative stride
        Bytes flipped(picture.size());
        const std::size_t row = static_cast<std::size_t>(pictureWidth) * 3;
        for (int y = 0; y < pictureHeight; ++y)
          std::memcpy(&flipped[(pictureHeight - 1 - y) * row], &picture[y * row], row);
        // The first row passed is the last one in memory, with a negative stride, so rows are read
        // upward in memory.
        kel::BlitRgbRows(actual.View(), &flipped[(pictureHeight - 1) * row], -static_cast<std::ptrdiff_t>(row), rect,
                         form.keyed ? &kKey : nullptr, alpha);
      } else {
        kel::BlitRgbRows(actual.View(), picture.data(), pictureWidth * 3, rect, form.keyed ? &kKey : nullptr, alpha);
      }
    }
    // The comparison includes the padding bytes as well as the pixels.
    if (expected.bytes != actual.bytes) {
      WriteFailurePngs(std::to_string(seed), expected, actual);
      FAIL() << form.name << " alpha " << alpha << " seed " << seed << " request " << request.x << "," << request.y
             << " src " << request.srcX << "," << request.srcY << " size " << request.width << "x" << request.height;
    }
  }
}

// Constant alpha 255 is exactly the plain form; constant alpha 0 and, for TGA, 1 leave the surface.
TEST(BlitRows, ConstantAlphaEdges) {
  std::mt19937 rng(77);
  const Bytes rgb = MakePicture(rng, 37, 11, 3), bgra = MakePicture(rng, 37, 11, 4);
  const Surface original = MakeSurface(rng, 41, 13);
  // 2 + 37 <= 41 and 1 + 11 <= 13, so the rect needs no clip and the row loops are called
  // directly.
  const BlitRect rect = {2, 1, 0, 0, 37, 11};
  auto drawn = [&](int bytesPerPixel, int alpha) {
    Surface s = original;
    if (bytesPerPixel == 3) kel::BlitRgbRows(s.View(), rgb.data(), 37 * 3, rect, &kKey, alpha);
    if (bytesPerPixel == 4) kel::BlitBgraRows(s.View(), bgra.data(), 37, rect, alpha);
    return s.bytes;
  };
  EXPECT_EQ(drawn(3, 0), original.bytes);
  EXPECT_EQ(drawn(4, 0), original.bytes);
  // Alpha 1 scales every pixel alpha to (s[3] * 1) >> 8 = 0, while alpha 2 gives 1 for s[3] 255,
  // which changes some pixels.
  EXPECT_EQ(drawn(4, 1), original.bytes);
  EXPECT_NE(drawn(4, 2), original.bytes);
  Surface plain = original;
  ModelBlit(plain, bgra, 37, 11, 4, rect, false, 255);
  EXPECT_EQ(drawn(4, 255), plain.bytes);
}

}  // namespace
