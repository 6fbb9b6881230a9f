// BitBlt between memory DCs: clipped to both sections, exact bytes, padding untouched.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include <kelimage/platform/windows.h>

#include "internal/pixel_target_p.h"
#include "support/surface_pixels.h"

namespace {

struct MemorySection {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  keltest::PixelView view;

  MemorySection(int width, int height, unsigned seed) {
    BITMAPINFO info{};
    // A 24-bit DIB section; a negative height makes it top-down. Every byte, including the padding
    // that rounds each row to a multiple of 4 bytes, gets a seeded random value, so any stray
    // write shows up.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    view = keltest::SectionPixels(bitmap);
    std::mt19937 random(seed);
    auto* bytes = static_cast<std::uint8_t*>(bits);
    for (std::size_t i = 0; i < view.Bytes(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
  }
  ~MemorySection() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::vector<std::uint8_t> Snapshot() const {
    // For a bottom-up section the lowest address is the last row's start, so the snapshot is
    // always the bytes in memory order, padding included.
    const auto* start = view.stride > 0 ? view.bits : view.At(0, view.height - 1);
    return std::vector<std::uint8_t>(start, start + view.Bytes());
  }
};

// Pixel by pixel, in 64 bits: the destination pixel (dx, dy) takes the source pixel at the same
// offset inside the block when both lie inside their pictures.
void ReferenceBlit(const MemorySection& dst, std::vector<std::uint8_t>* expected, const std::vector<std::uint8_t>& src,
                   const MemorySection& srcSection, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                   std::int64_t sx, std::int64_t sy) {
  auto offset = [](const keltest::PixelView& v, std::int64_t px, std::int64_t py) {
    // Turns a picture row into a memory row counted from the lowest address, which reverses the
    // rows of a bottom-up section, to match Snapshot.
    std::int64_t row = v.stride > 0 ? py : v.height - 1 - py;
    return static_cast<std::size_t>(row * (v.stride > 0 ? v.stride : -v.stride) + px * 3);
  };
  // The loops run in 64 bits so sums such as INT_MAX + INT_MAX cannot overflow, and they are
  // clamped to the destination picture.
  for (std::int64_t dy = std::max<std::int64_t>(y, 0); dy < std::min<std::int64_t>(y + h, dst.view.height); ++dy) {
    for (std::int64_t dx = std::max<std::int64_t>(x, 0); dx < std::min<std::int64_t>(x + w, dst.view.width); ++dx) {
      // The source pixel sits at the same offset inside the block; for case {-3, -2, 6, 5, 0, 0},
      // destination (0, 0) takes source (3, 2). Source pixels outside the picture leave the
      // destination bytes as they were.
      const std::int64_t px = sx + dx - x, py = sy + dy - y;
      if (px < 0 || py < 0 || px >= srcSection.view.width || py >= srcSection.view.height) continue;
      for (int c = 0; c < 3; ++c) (*expected)[offset(dst.view, dx, dy) + c] = src[offset(srcSection.view, px, py) + c];
    }
  }
}

struct BlitCase {
  int x, y, w, h, sx, sy;
};

const BlitCase kBlitCases[] = {
    {0, 0, 9, 7, 0, 0},          {2, 1, 3, 2, 4, 3},       {-3, -2, 6, 5, 0, 0},        {5, 4, 20, 20, 0, 0},
    {0, 0, 5, 5, -2, -1},        {0, 0, 9, 7, 8, 6},       {1, 1, 0, 5, 0, 0},          {1, 1, -4, 5, 0, 0},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},            {INT_MAX, 0, INT_MAX, 3, 0, 0},
    {0, 0, INT_MAX, INT_MAX, INT_MIN, 0},                  {-2, 0, INT_MAX, 2, INT_MAX - 1, 0},
};

TEST(BitBlt, CopiesTheClippedBlockAndNothingElse) {
  // The destination is 9 wide and the source 10, so their strides and padding differ, and the
  // three pairs mix top-down and bottom-up storage.
  const std::pair<int, int> heights[] = {{-7, -5}, {7, -5}, {-7, 5}};  // top-down and bottom-up mixes
  int index = 0;
  for (const BlitCase& c : kBlitCases) {
    for (auto [dstHeight, srcHeight] : heights) {
      SCOPED_TRACE(testing::Message() << "case " << index << " heights " << dstHeight << "/" << srcHeight);
      MemorySection dst(9, dstHeight, 1 + index);
      MemorySection src(10, srcHeight, 100 + index);
      std::vector<std::uint8_t> expected = dst.Snapshot();
      ReferenceBlit(dst, &expected, src.Snapshot(), src, c.x, c.y, c.w, c.h, c.sx, c.sy);
      // The call returns TRUE even when clipping leaves nothing to copy.
      EXPECT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
      EXPECT_EQ(dst.Snapshot(), expected);  // padding bytes included: they must not change
    }
    ++index;
  }
}

TEST(BitBlt, OverlappingCopyWithinOneSectionReadsTheOriginal) {
  const BlitCase cases[] = {{2, 1, 6, 5, 0, 0}, {0, 0, 6, 5, 2, 1}, {1, 0, 7, 7, 0, 0}, {0, 2, 9, 4, 0, 0}};
  for (int height : {-7, 7}) {
    for (const BlitCase& c : cases) {
      MemorySection section(9, height, 7);
      std::vector<std::uint8_t> expected = section.Snapshot();
      // The expected bytes are built from a snapshot taken before the blit, so overlapping blocks
      // must behave as if the whole source were read first.
      ReferenceBlit(section, &expected, section.Snapshot(), section, c.x, c.y, c.w, c.h, c.sx, c.sy);
      EXPECT_TRUE(BitBlt(section.dc, c.x, c.y, c.w, c.h, section.dc, c.sx, c.sy, SRCCOPY));
      EXPECT_EQ(section.Snapshot(), expected) << c.x << "," << c.y << " height " << height;
    }
  }
}

TEST(BitBlt, FailsWithoutPixelsOrWithAnotherRasterOperation) {
  MemorySection section(4, -4, 3);
  HDC empty = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  // A DC with no section, a screen DC and a null DC all make BitBlt fail, in either role.
  EXPECT_FALSE(BitBlt(section.dc, 0, 0, 4, 4, empty, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(empty, 0, 0, 4, 4, section.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(section.dc, 0, 0, 4, 4, screen, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(section.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  // A raster operation other than SRCCOPY also fails.
  EXPECT_FALSE(BitBlt(section.dc, 0, 0, 4, 4, section.dc, 1, 1, 0x00EE0086));
  ReleaseDC(nullptr, screen);
  DeleteDC(empty);
}

TEST(PixelTarget, DescribesTheSelectedSectionTopRowFirst) {
  for (int height : {-3, 3}) {
    MemorySection section(5, height, 9);
    kelplat::PixelTarget target;
    ASSERT_TRUE(kelplat::GetPixelTarget(section.dc, &target));
    EXPECT_EQ(target.width, 5);
    // The height reads as positive for both storage orders, and bits and stride match the test's
    // own view of the section.
    EXPECT_EQ(target.height, 3);
    EXPECT_EQ(target.bits, section.view.bits);
    EXPECT_EQ(target.stride, section.view.stride);
  }
  HDC fresh = CreateCompatibleDC(nullptr);
  kelplat::PixelTarget target;
  EXPECT_FALSE(kelplat::GetPixelTarget(fresh, &target));
  EXPECT_FALSE(kelplat::GetPixelTarget(nullptr, &target));
  DeleteDC(fresh);
  // Once the DC is deleted, its handle no longer describes a target.
  EXPECT_FALSE(kelplat::GetPixelTarget(fresh, &target));
}

TEST(SelectObject, ReturnsWhatTheDcHeldSoItCanBeRestored) {
  MemorySection a(2, -2, 1);
  MemorySection b(3, -3, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  // The first selection returns the DC's initial object, which the last call puts back.
  HGDIOBJ stock = SelectObject(dc, a.bitmap);
  EXPECT_EQ(SelectObject(dc, b.bitmap), a.bitmap);
  EXPECT_EQ(SelectObject(dc, stock), b.bitmap);
  // A null DC or a null object makes SelectObject return null.
  EXPECT_EQ(SelectObject(nullptr, a.bitmap), nullptr);
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  DeleteDC(dc);
}

}  // namespace
