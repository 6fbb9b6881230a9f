// DIB sections: layout, the records GetObject fills, refusals and lifetimes.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>

#include <kelimage/platform/windows.h>

#include "gdi/gdi_objects_p.h"
#include "support/surface_pixels.h"

namespace {

// Positive heights make bottom-up sections and negative heights top-down ones, as the cases below
// use.
BITMAPINFO Header(LONG width, LONG height, WORD bitCount = 24) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// These sizes and offsets are those of the 64-bit Windows BITMAP and DIBSECTION records.
TEST(DibSection, RecordsHaveThePlatformLayout) {
  EXPECT_EQ(sizeof(BITMAP), 32u);
  EXPECT_EQ(offsetof(BITMAP, bmBits), 24u);
  EXPECT_EQ(sizeof(DIBSECTION), 104u);
  EXPECT_EQ(offsetof(DIBSECTION, dsBmih), 32u);
  EXPECT_EQ(offsetof(DIBSECTION, dshSection), 88u);
}

TEST(DibSection, RowsArePaddedToFourBytesAndReportedByGetObject) {
  struct Case {
    LONG width, height;
    LONG stride;
  };
  // Each row is width*3 rounded up to a multiple of 4: width 5 gives 15, rounded to 16; width 4
  // gives 12 exactly; width 640 gives 1920. The last case is a top-down section of 3 rows.
  const Case cases[] = {{1, 1, 4}, {2, 3, 8}, {3, 1, 12}, {4, 2, 12}, {5, 2, 16}, {640, 480, 1920}, {7, -3, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    BITMAPINFO info = Header(c.width, c.height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    // bmHeight is expected as the positive row count, while dsBmih keeps the sign from the header.
    const LONG rows = c.height < 0 ? -c.height : c.height;

    DIBSECTION ds{};
    // The expected rule for GetObject: a DIBSECTION-sized buffer gets the full record, a
    // BITMAP-sized one gets only the BITMAP, a null buffer returns the size needed, and anything
    // smaller than BITMAP returns 0.
    ASSERT_EQ(GetObject(section, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmWidth, c.width);
    EXPECT_EQ(ds.dsBm.bmHeight, rows);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
    EXPECT_EQ(ds.dsBm.bmPlanes, 1);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biSize, 40u);
    EXPECT_EQ(ds.dsBmih.biHeight, c.height);
    EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(c.stride * rows));

    BITMAP bm{};
    EXPECT_EQ(GetObject(section, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidthBytes, c.stride);
    EXPECT_EQ(GetObject(section, 0, nullptr), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(GetObject(section, sizeof(bm) - 1, &bm), 0);

    // The whole array is ours to write (ASan would object otherwise) and starts black.
    auto* bytes = static_cast<unsigned char*>(bits);
    // The loop reads stride*rows bytes, row padding included, and the write after it touches the
    // very last byte of the pixel array.
    for (LONG i = 0; i < c.stride * rows; ++i) EXPECT_EQ(bytes[i], 0) << i;
    bytes[c.stride * rows - 1] = 0xFF;
    EXPECT_TRUE(DeleteObject(section));
  }
}

// Each case must fail and also set `bits` to null; it starts at 1 so a call that leaves it
// untouched is caught. 40000 x 40000 has rows of 120000 bytes, 4.8e9 bytes in all; the short
// header says 12 bytes instead of 40; the mapping handle is only the address of a local int.
TEST(DibSection, RefusesWhatItCannotHold) {
  struct Case {
    const char* what;
    BITMAPINFO info;
    HANDLE mapping;
  };
  BITMAPINFO badSize = Header(4, 4);
  badSize.bmiHeader.biSize = 12;
  BITMAPINFO compressed = Header(4, 4);
  compressed.bmiHeader.biCompression = 1;
  int mappingObject = 0;
  const Case cases[] = {
      {"32 bits", Header(4, 4, 32), nullptr},   {"zero width", Header(0, 4), nullptr},
      {"zero height", Header(4, 0), nullptr},   {"negative width", Header(-4, 4), nullptr},
      {"2 GiB", Header(40000, 40000), nullptr}, {"int limits", Header(INT_MAX, INT_MIN), nullptr},
      {"short header", badSize, nullptr},       {"compressed", compressed, nullptr},
      {"file mapping", Header(4, 4), &mappingObject},
  };
  for (const Case& c : cases) {
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &c.info, DIB_RGB_COLORS, &bits, c.mapping, 0), nullptr) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
  // A null header together with a null `bits` pointer must also return null.
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

// A 3x2 top-down section has rows of 12 bytes (9 rounded up).
TEST(DibSection, DeletedHandleIsDeadButSelectedPixelsLiveUntilTheDcLetsGo) {
  const std::size_t sectionsBefore = kelplat::LiveSectionCount();
  const std::size_t dcsBefore = kelplat::LiveDcCount();
  BITMAPINFO info = Header(3, -2);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = SelectObject(dc, section);
  ASSERT_NE(stock, nullptr);

  EXPECT_TRUE(DeleteObject(section));
  EXPECT_FALSE(DeleteObject(section));
  EXPECT_EQ(GetObject(section, sizeof(DIBSECTION), nullptr), 0);
  EXPECT_EQ(SelectObject(dc, section), nullptr);

  // The DC still draws on the pixels: copying within it touches memory that must still exist.
  static_cast<unsigned char*>(bits)[0] = 7;
  // Copying pixel (0, 0) to (2, 1) writes byte 1*12 + 2*3 = 18, in the second row in memory
  // because the section is top-down.
  EXPECT_TRUE(BitBlt(dc, 2, 1, 1, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(static_cast<unsigned char*>(bits)[12 + 6], 7);
  // The deleted section still counts as live while the DC holds it selected.
  EXPECT_EQ(kelplat::LiveSectionCount(), sectionsBefore + 1);
  EXPECT_TRUE(DeleteDC(dc));  // releases the pixels
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(kelplat::LiveSectionCount(), sectionsBefore);
  EXPECT_EQ(kelplat::LiveDcCount(), dcsBefore);
  // SelectObject returned the DC's stock bitmap, which DeleteObject must refuse.
  EXPECT_FALSE(DeleteObject(stock));  // the stock bitmap is never released
}

}  // namespace
