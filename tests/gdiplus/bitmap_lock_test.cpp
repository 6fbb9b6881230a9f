// 24-bit read locks of a picture held with alpha: every piece reads what a conversion of that
// piece gives, and a write lock in between is seen by the reads after it. Rectangles that
// reach outside the picture, however far, are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"
#include "support/extreme_arguments.h"

using namespace Gdiplus;

namespace {

// The piece's 24-bit rows as a read lock hands them out, packed.
std::vector<BYTE> ReadRgb(Bitmap& bitmap, const Rect& piece) {
  BitmapData data;
  EXPECT_EQ(bitmap.LockBits(&piece, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  std::vector<BYTE> rows;
  for (UINT y = 0; y < data.Height; ++y) {
    const BYTE* row = static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    rows.insert(rows.end(), row, row + data.Width * 3);
  }
  EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
  return rows;
}

// The same piece from a 32-bit read lock, alpha dropped.
std::vector<BYTE> ExpectedRgb(Bitmap& bitmap, const Rect& piece) {
  BitmapData data;
  EXPECT_EQ(bitmap.LockBits(&piece, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
  std::vector<BYTE> rows;
  for (UINT y = 0; y < data.Height; ++y) {
    const BYTE* row = static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    for (UINT x = 0; x < data.Width; ++x) rows.insert(rows.end(), row + 4 * x, row + 4 * x + 3);
  }
  EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
  return rows;
}

void Scribble(Bitmap& bitmap, const Rect& piece, std::mt19937& rng) {
  BitmapData data;
  ASSERT_EQ(bitmap.LockBits(&piece, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  for (UINT y = 0; y < data.Height; ++y) {
    BYTE* row = static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    for (UINT i = 0; i < data.Width * 4; ++i) row[i] = static_cast<BYTE>(rng());
  }
  ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
}

}  // namespace

TEST(BitmapLocks, PiecesOfAPictureWithAlphaReadAsTheirConversionAfterEveryWrite) {
  keltest::StartGdiplus();
  Bitmap bitmap(37, 23, PixelFormat32bppARGB);
  std::mt19937 rng(11);
  Scribble(bitmap, Rect(0, 0, 37, 23), rng);
  for (int step = 0; step < 200; ++step) {
    const INT x = static_cast<INT>(rng() % 37), y = static_cast<INT>(rng() % 23);
    const Rect piece(x, y, 1 + static_cast<INT>(rng() % (37 - x)), 1 + static_cast<INT>(rng() % (23 - y)));
    if (step % 7 == 3) Scribble(bitmap, piece, rng);
    ASSERT_EQ(ReadRgb(bitmap, piece), ExpectedRgb(bitmap, piece)) << "step " << step;
  }
}

// Every extreme rectangle over a 37 x 23 picture, for each way a lock hands out pixels (the
// picture's own rows, a converted copy written back on unlock, the shared 24-bit copy): a
// rectangle inside is locked at its own pixels, any other is InvalidParameter. Each pixel holds
// its coordinates (blue x, green y), so a lock that starts anywhere else shows; every byte a
// lock hands out is written, so a lock reaching past the rows is a heap overflow under ASan.
TEST(BitmapLocks, OnlyRectanglesInsideThePictureAreLockedAndAtTheirOwnPixels) {
  keltest::StartGdiplus();
  constexpr int kWidth = 37, kHeight = 23;
  struct Way {
    PixelFormat picture;
    UINT mode;
    PixelFormat lock;
  };
  const Way ways[] = {
      {PixelFormat24bppRGB, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB},
      {PixelFormat24bppRGB, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB},
      {PixelFormat32bppARGB, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB},
      {PixelFormat32bppARGB, ImageLockModeRead, PixelFormat24bppRGB},
      {PixelFormat32bppARGB, ImageLockModeWrite, PixelFormat32bppARGB},
  };
  for (const Way& way : ways) {
    Bitmap bitmap(kWidth, kHeight, way.picture);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    for (int y = 0; y < kHeight; ++y) {
      BYTE* row = static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
      for (int x = 0; x < kWidth; ++x) {
        const BYTE pixel[4] = {BYTE(x), BYTE(y), 0, 255};
        std::memcpy(row + 4 * x, pixel, 4);
      }
    }
    ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
    const std::size_t step = GetPixelFormatSize(way.lock) / 8;
    for (const keltest::SpanPair& r : keltest::ExtremeRects(kWidth, kHeight)) {
      const Rect rect(r.x.start, r.y.start, r.x.extent, r.y.extent);
      const bool inside = r.x.Inside(kWidth) && r.y.Inside(kHeight);
      const Status status = bitmap.LockBits(&rect, way.mode, way.lock, &data);
      ASSERT_EQ(status, inside ? Ok : InvalidParameter)
          << "(" << rect.X << ", " << rect.Y << ", " << rect.Width << ", " << rect.Height << ") lock format "
          << way.lock << " of a picture in " << way.picture;
      if (status != Ok) continue;
      const BYTE* first = static_cast<const BYTE*>(data.Scan0);
      EXPECT_EQ(first[0], BYTE(rect.X));
      EXPECT_EQ(first[1], BYTE(rect.Y));
      if ((way.mode & ImageLockModeWrite) != 0) {
        // The pixels' own values, written back: the picture keeps its coordinates.
        for (UINT y = 0; y < data.Height; ++y) {
          BYTE* row = static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
          for (UINT x = 0; x < data.Width; ++x) {
            row[x * step] = BYTE(rect.X + INT(x));
            row[x * step + 1] = BYTE(rect.Y + INT(y));
            row[x * step + 2] = 0;
            if (step == 4) row[x * step + 3] = 255;
          }
        }
      }
      ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
    }
  }
}
