// 24-bit read locks of a picture held with alpha: every piece reads what a conversion of that
// piece gives, and a write lock in between is seen by the reads after it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <kelimage/platform/gdiplus.h>

#include "canvas.h"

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
