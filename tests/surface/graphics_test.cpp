// The drawing surface: back-buffer layout, the colour fill, sizing, binding and copies.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include <cstdlib>

#include <kelimage/KelImage.h>

#include "support/surface_pixels.h"

namespace {

// Not in the process that tests what objects made before GdiInit say (surface.before_gdiinit).
class Gdiplus_ : public testing::Environment {
 public:
  // Runs once before the first test and starts GDI+ through the GdiInit of a temporary surface,
  // unless KELTEST_BEFORE_GDIINIT is set; in that case GdiInit is never called here.
  void SetUp() override {
    if (std::getenv("KELTEST_BEFORE_GDIINIT") == nullptr) CKelGraphics().GdiInit();
  }
};
// The namespace-scope initializer registers the environment at static initialization; gtest owns
// the object and runs its SetUp before the tests.
const testing::Environment* const kGdiplus = testing::AddGlobalTestEnvironment(new Gdiplus_);

// A default surface holds no section, memory DC or GDI+ object, so filling and presenting must do
// nothing.
TEST(CKelGraphics, StartsEmpty) {
  CKelGraphics surface;
  EXPECT_EQ(surface.GetWidth(), 0u);
  EXPECT_EQ(surface.GetHeight(), 0u);
  EXPECT_EQ(surface.GetBitmap(), nullptr);
  EXPECT_EQ(surface.GetMemDC(), nullptr);
  EXPECT_EQ(surface.GetGraphics(), nullptr);
  EXPECT_TRUE(surface.spriteList.empty());
  EXPECT_TRUE(surface.zangList.rectList.empty());
  surface.FillRectangle(0, 0, 10, 10, 1, 2, 3);  // nothing to fill: no crash
  surface.DrawDC();

  // Built on a null HDC, the surface still makes a Graphics object, but its status is OutOfMemory,
  // and it has no size and no memory DC.
  CKelGraphics onDc(static_cast<HDC>(nullptr));
  EXPECT_EQ(onDc.GetWidth(), 0u);
  ASSERT_NE(onDc.GetGraphics(), nullptr);
  EXPECT_EQ(onDc.GetGraphics()->GetLastStatus(), Gdiplus::OutOfMemory);
  EXPECT_EQ(onDc.GetMemDC(), nullptr);
}

TEST(CKelGraphics, InitLaysOutATopDownSectionWithPaddedRows) {
  struct Case {
    int width, height;
    int stride;
  };
  // 24-bit rows are padded to a multiple of 4 bytes: width 1 gives 3 bytes and a stride of 4,
  // width 5 gives 15 and 16, and width 640 gives exactly 1920.
  const Case cases[] = {{1, 1, 4}, {2, 1, 8}, {3, 2, 12}, {4, 3, 12}, {5, 2, 16}, {640, 480, 1920}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    CKelGraphics surface;
    ASSERT_TRUE(surface.Init(c.width, c.height));
    EXPECT_EQ(surface.GetWidth(), static_cast<unsigned long>(c.width));
    EXPECT_EQ(surface.GetHeight(), static_cast<unsigned long>(c.height));
    DIBSECTION ds{};
    // GetObject returns the number of bytes it wrote. A full DIBSECTION count shows that the
    // handle is a DIB section.
    ASSERT_EQ(GetObject(surface.GetBitmap(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    const BITMAPINFOHEADER& h = ds.dsBmih;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.width);
#if defined(_WIN32)  // the platform reports a top-down section's height as positive
    EXPECT_EQ(h.biHeight, c.height);
#else  // our layer keeps the sign the section was made with
    EXPECT_EQ(h.biHeight, -c.height);
#endif
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    // The image size is the stride times the height. For example, 3 x 2 gives 12 * 2 = 24 bytes.
    EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(c.stride * c.height));
    EXPECT_EQ(h.biXPelsPerMeter, 0);
    EXPECT_EQ(h.biClrUsed, 0u);
  }
}

TEST(CKelGraphics, InitRefusesSizesWithoutPixels) {
  // The sizes are empty or negative, or the byte counts pass INT_MAX: INT_MAX / 3 + 1 = 715827883
  // pixels a row is 2147483649 bytes. 40000 x 40000 needs about 4.8e9 bytes.
  const std::pair<int, int> sizes[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                       {40000, 40000}, {INT_MAX / 3 + 1, 1}};
  for (auto [w, h] : sizes) {
    CKelGraphics surface;
    ASSERT_TRUE(surface.Init(4, 4));
    // A refused Init after a good one leaves the surface empty, not holding the old 4 x 4 section.
    EXPECT_FALSE(surface.Init(w, h)) << w << " x " << h;
    EXPECT_EQ(surface.GetWidth(), 0u);
    EXPECT_EQ(surface.GetHeight(), 0u);
    EXPECT_EQ(surface.GetBitmap(), nullptr);
    surface.FillRectangle(0, 0, 4, 4, 1, 2, 3);
  }
}

TEST(CKelGraphics, SecondInitReplacesTheSection) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(5, 2));
  HBITMAP first = surface.GetBitmap();
  // A width of 7 needs 21 bytes a row, padded to 24, which the view below must report.
  ASSERT_TRUE(surface.Init(7, 3));
  EXPECT_EQ(GetObject(first, sizeof(DIBSECTION), nullptr), 0);  // the earlier section is gone
  keltest::PixelView view = keltest::SurfacePixels(surface);
  EXPECT_EQ(view.width, 7);
  EXPECT_EQ(view.height, 3);
  EXPECT_EQ(view.stride, 24);
  surface.FillRectangle(0, 0, 7, 3, 9, 9, 9);
  EXPECT_EQ(view.At(6, 2)[2], 9);
}

TEST(CKelGraphics, FillWritesBlueGreenRed) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(1, 1));
  surface.FillRectangle(0, 0, 1, 1, 0x11, 0x22, 0x33);
  keltest::PixelView view = keltest::SurfacePixels(surface);
  // FillRectangle takes red, green, blue, but the bytes hold blue, green, red, so red 0x11 lands
  // at byte 2.
  EXPECT_EQ(view.bits[0], 0x33);
  EXPECT_EQ(view.bits[1], 0x22);
  EXPECT_EQ(view.bits[2], 0x11);
  EXPECT_EQ(view.bits[3], 0);  // alignment byte
}

// The fill against a per-pixel reference on a 5-wide surface (one alignment byte a row), for
// clipped, empty and extreme rectangles.
TEST(CKelGraphics, FillIsClippedAndNeverTouchesAlignmentBytes) {
  struct Case {
    int x, y, w, h;
  };
  // Several cases overflow int at x + w or y + h. INT_MIN + INT_MAX ends at -1, and INT_MIN + 1 +
  // INT_MAX ends at row 0, so neither touches a pixel.
  const Case cases[] = {{-5, -5, 10, 10}, {1, 1, 3, 2},       {3, 2, 10, 10},          {-10, 0, 5, 4},
                        {5, 0, 1, 1},     {0, 4, 1, 1},       {2, 2, 0, 1},            {2, 2, 1, -1},
                        {0, 0, 5, 4},     {INT_MIN, INT_MIN, INT_MAX, INT_MAX},        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                        {-3, 1, INT_MAX, 1}, {INT_MIN, 0, -1, 1}, {1, INT_MIN + 1, 2, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    CKelGraphics surface;
    ASSERT_TRUE(surface.Init(5, 4));
    keltest::PixelView view = keltest::SurfacePixels(surface);
    // The varied pattern makes any stray write, to padding or to outside pixels, change a byte.
    for (std::size_t i = 0; i < view.Bytes(); ++i) view.bits[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
    std::vector<std::uint8_t> expected(view.bits, view.bits + view.Bytes());
    for (std::int64_t y = 0; y < 4; ++y) {
      for (std::int64_t x = 0; x < 5; ++x) {
        // Sums are taken in 64 bits so that the reference clip stays exact where the int sum would
        // wrap.
        if (x < c.x || y < c.y || x >= std::int64_t{c.x} + c.w || y >= std::int64_t{c.y} + c.h) continue;
        // With a stride of 16, byte 15 of each row is padding and is never in the expected fill.
        std::uint8_t* p = &expected[y * view.stride + x * 3];
        p[0] = 0x03;
        p[1] = 0x02;
        p[2] = 0x01;
      }
    }
    surface.FillRectangle(c.x, c.y, c.w, c.h, 0x01, 0x02, 0x03);
    EXPECT_EQ(std::vector<std::uint8_t>(view.bits, view.bits + view.Bytes()), expected);
  }
}

TEST(CKelGraphics, DeleteGraphicsKeepsTheBitmap) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(4, 4));
  // A CPaintDC with no window stands in for a paint context without any display.
  CPaintDC noWindow(nullptr);
  surface.InitGraphics(&noWindow);
  ASSERT_NE(surface.GetMemDC(), nullptr);
  ASSERT_NE(surface.GetGraphics(), nullptr);
  EXPECT_EQ(surface.GetGraphics()->GetLastStatus(), Gdiplus::Ok);
  HBITMAP bitmap = surface.GetBitmap();
  // Only the memory DC and the Graphics object go. The section survives, and DrawDC then has no DC
  // to copy from.
  surface.DeleteGraphics();
  EXPECT_EQ(surface.GetMemDC(), nullptr);
  EXPECT_EQ(surface.GetGraphics(), nullptr);
  EXPECT_EQ(surface.GetBitmap(), bitmap);
  surface.DrawDC();  // no memory DC: presents nothing
}

TEST(CKelGraphics, MemoryDcDrawsOnTheBackBuffer) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(6, 3));
  CPaintDC noWindow(nullptr);
  surface.InitGraphics(&noWindow);
  surface.FillRectangle(0, 0, 6, 3, 10, 20, 30);
  // Copy a pixel within the memory DC: what the DC holds must be the back buffer itself.
  EXPECT_TRUE(BitBlt(surface.GetMemDC()->GetSafeHdc(), 5, 2, 1, 1, surface.GetMemDC()->GetSafeHdc(), 0, 0, SRCCOPY));
  // The direct byte write must be visible to the DC without any re-selection, so the second copy
  // carries blue 1.
  surface.FillRectangle(0, 0, 1, 1, 1, 1, 1);
  EXPECT_TRUE(BitBlt(surface.GetMemDC()->GetSafeHdc(), 4, 2, 1, 1, surface.GetMemDC()->GetSafeHdc(), 0, 0, SRCCOPY));
  keltest::PixelView view = keltest::SurfacePixels(surface);
  EXPECT_EQ(view.At(5, 2)[0], 30);
  EXPECT_EQ(view.At(4, 2)[0], 1);
}

// GDI+ bound through the paint context draws into the back buffer's own bytes.
TEST(CKelGraphics, GdiplusDrawsIntoTheBackBuffer) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(8, 6));
  CPaintDC noWindow(nullptr);
  surface.InitGraphics(&noWindow);
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0x10, 0x20, 0x30));
  // The GDI+ rectangle covers x 2..4 and y 1..2. Pixels (5, 2) and (2, 3) lie just outside it and
  // must stay zero.
  ASSERT_EQ(surface.GetGraphics()->FillRectangle(&brush, 2, 1, 3, 2), Gdiplus::Ok);
  keltest::PixelView view = keltest::SurfacePixels(surface);
  EXPECT_EQ(view.At(2, 1)[0], 0x30);
  EXPECT_EQ(view.At(4, 2)[2], 0x10);
  EXPECT_EQ(view.At(5, 2)[2], 0);
  EXPECT_EQ(view.At(2, 3)[2], 0);
}

}  // namespace
