// The rectangle layer: every level's rectangle kernels against the reference row loops run row
// by row, byte for byte, on random rectangles of many widths (every width a narrow blit can
// have, and wide ones that reach the whole steps), odd strides whose padding must stay
// untouched, and bottom-up storage (negative strides).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "image/pixel_rects_p.h"

namespace {

using kel::ColorKey;
using kel::RectKernels;
using kel::RectPixels;
using kel::SimdLevel;
using Bytes = std::vector<std::uint8_t>;

constexpr ColorKey kKey = {12, 200, 77};

enum class Family { kCopy, kColorKey, kConstAlpha, kConstAlphaKey, kPixelAlpha, kPixelAlphaFade };
constexpr Family kFamilies[] = {Family::kCopy,          Family::kColorKey,   Family::kConstAlpha,
                                Family::kConstAlphaKey, Family::kPixelAlpha, Family::kPixelAlphaFade};
const char* Name(Family f) {
  static const char* const kNames[] = {"copy", "colorKey", "constAlpha", "constAlphaKey", "pixelAlpha", "pixelAlphaFade"};
  return kNames[static_cast<int>(f)];
}
int SourceBytes(Family f) { return f == Family::kPixelAlpha || f == Family::kPixelAlphaFade ? 4 : 3; }

// One rectangle: its size, the padding after each row of either image, and whether both are
// stored bottom-up.
struct RectCase {
  int width, height;
  int dstPadding, srcPadding;
  bool bottomUp;
};

std::vector<RectCase> Cases() {
  std::vector<RectCase> cases;
  for (int width = 1; width <= 70; ++width) {
    cases.push_back({width, 1 + width % 4, (width * 7) % 13 + 1, (width * 5) % 11, width % 3 == 0});
  }
  for (int width : {126, 127, 128, 129, 191, 200, 333}) cases.push_back({width, 3, width % 64 + 1, 3, width % 2 == 1});
  return cases;
}

// `size` bytes of pixels: runs of key colour, alpha 0 and 255, noise.
Bytes Image(std::mt19937& rng, std::size_t size, int bytesPerPixel) {
  Bytes bytes(size);
  std::uniform_int_distribution<int> byte(0, 255), style(0, 5), run(1, 80);
  int left = 0, kind = 0;
  for (std::size_t p = 0; p + bytesPerPixel <= size; p += bytesPerPixel) {
    if (left-- <= 0) kind = style(rng), left = run(rng);
    for (int c = 0; c < bytesPerPixel; ++c) bytes[p + c] = static_cast<std::uint8_t>(byte(rng));
    if (kind == 0) bytes[p] = kKey.blue, bytes[p + 1] = kKey.green, bytes[p + 2] = kKey.red;
    if (bytesPerPixel == 4 && kind < 3) bytes[p + 3] = kind == 1 ? 255 : 0;
  }
  return bytes;
}

struct Images {
  Bytes dst, src;
  std::ptrdiff_t dstStride, srcStride;
  RectPixels At(Bytes& d, const Bytes& s, const RectCase& c) const {
    // Bottom-up: the first row is the last in memory, the strides negative.
    const std::ptrdiff_t dstFirst = c.bottomUp ? dstStride * (c.height - 1) : 0;
    const std::ptrdiff_t srcFirst = c.bottomUp ? srcStride * (c.height - 1) : 0;
    const std::ptrdiff_t sign = c.bottomUp ? -1 : 1;
    return {d.data() + dstFirst, sign * dstStride, s.data() + srcFirst, sign * srcStride, c.width, c.height};
  }
};

void RunRect(const RectKernels& k, Family f, const RectPixels& r, int alpha) {
  switch (f) {
    case Family::kCopy: k.copy(r); break;
    case Family::kColorKey: k.colorKey(r, kKey); break;
    case Family::kConstAlpha: k.constAlpha(r, alpha); break;
    case Family::kConstAlphaKey: k.constAlphaKey(r, alpha, kKey); break;
    case Family::kPixelAlpha: k.pixelAlpha(r); break;
    case Family::kPixelAlphaFade: k.pixelAlphaFade(r, alpha); break;
  }
}

// The reference row loops, one call a row.
void RunReferenceRows(Family f, const RectPixels& r, int alpha) {
  for (int j = 0; j < r.height; ++j) {
    std::uint8_t* d = r.dst + j * r.dstStride;
    const std::uint8_t* s = r.src + j * r.srcStride;
    switch (f) {
      case Family::kCopy: kel::CopyRowReference(d, s, r.width); break;
      case Family::kColorKey: kel::ColorKeyRowReference(d, s, r.width, kKey); break;
      case Family::kConstAlpha: kel::ConstAlphaRowReference(d, s, r.width, alpha); break;
      case Family::kConstAlphaKey: kel::ConstAlphaKeyRowReference(d, s, r.width, alpha, kKey); break;
      case Family::kPixelAlpha: kel::PixelAlphaRowReference(d, s, r.width); break;
      case Family::kPixelAlphaFade: kel::PixelAlphaFadeRowReference(d, s, r.width, alpha); break;
    }
  }
}

TEST(RectKernels, EveryLevelMatchesTheReferenceRowsOnRandomRectangles) {
  if (std::getenv("KELIMAGE_REFERENCE") != nullptr || std::getenv("KELIMAGE_SIMD") != nullptr) {
    GTEST_SKIP() << "every path is compared directly in the unrestricted run";
  }
  const int alphas[] = {1, 2, 100, 127, 128, 129, 200, 254};
  for (SimdLevel level : {SimdLevel::Reference, SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Avx2,
                          SimdLevel::Avx512, SimdLevel::Neon}) {
    const RectKernels* kernels = kel::RectKernelsFor(level);
    if (kernels == nullptr) continue;
    for (Family family : kFamilies) {
      int seed = 0;
      for (const RectCase& c : Cases()) {
        std::mt19937 rng(static_cast<unsigned>(++seed * 97 + static_cast<int>(family)));
        Images images;
        images.dstStride = c.width * 3 + c.dstPadding;
        images.srcStride = static_cast<std::ptrdiff_t>(c.width) * SourceBytes(family) + c.srcPadding;
        images.dst = Image(rng, static_cast<std::size_t>(images.dstStride) * c.height, 3);
        images.src = Image(rng, static_cast<std::size_t>(images.srcStride) * c.height, SourceBytes(family));
        const int alpha = alphas[seed % 8];
        Bytes expected = images.dst, actual = images.dst;
        RunReferenceRows(family, images.At(expected, images.src, c), alpha);
        RunRect(*kernels, family, images.At(actual, images.src, c), alpha);
        ASSERT_EQ(expected, actual) << kernels->name << " " << Name(family) << " " << c.width << " x " << c.height
                                    << (c.bottomUp ? " bottom-up" : "") << " alpha " << alpha;
      }
    }
  }
}

// The blits use the rectangle kernels of the level the row kernels report.
TEST(RectKernels, ActiveLevelIsTheRowKernelsLevel) {
  EXPECT_STREQ(kel::ActiveRectKernels().name, kel::ActiveKernels().name);
}

}  // namespace
