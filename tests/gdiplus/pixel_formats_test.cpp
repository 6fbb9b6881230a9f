// Row conversion between the formats a bitmap holds and hands out: the fast rows equal the
// plain pixel-by-pixel conversion on random pixels, every count from 0 to 70, every pair of
// different formats (a row in its own format is copied as it is).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <kelimage/platform/gdiplus.h>

#include "../../src/platform/linux/gdiplus/pixel_formats_p.h"

using namespace Gdiplus;

TEST(PixelFormatRows, FastRowsEqualThePlainConversion) {
  const PixelFormat formats[] = {PixelFormat24bppRGB, PixelFormat32bppRGB, PixelFormat32bppARGB,
                                 PixelFormat32bppPARGB};
  std::mt19937 rng(7);
  for (PixelFormat from : formats) {
    for (PixelFormat to : formats) {
      if (to == from) continue;
      for (UINT count = 0; count <= 70; ++count) {
        std::vector<BYTE> source(count * 4 + 1);
        for (BYTE& b : source) b = static_cast<BYTE>(rng());
        // Guard bytes past the row: neither form may write there.
        std::vector<BYTE> fast(count * 4 + 8, 0xA5), plain(count * 4 + 8, 0xA5);
        kelplat::ConvertRow(source.data(), from, fast.data(), to, count);
        kelplat::ConvertRowReference(source.data(), from, plain.data(), to, count);
        ASSERT_EQ(fast, plain) << "from " << from << " to " << to << ", " << count << " pixels";
      }
    }
  }
}
