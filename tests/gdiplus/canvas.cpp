/*
 * Implements the test canvas: the constructor gets a device context and its pixel buffer from
 * CreateTestDc and fills every pixel with the given colour, and the destructor hands the context
 * back to DeleteTestDc. Pixels are three bytes, stored blue, green, red, in rows of stride_ bytes.
 * At and Set convert between that layout and 0xRRGGBB, and CountNot, InkBox and SavePng all read
 * through At. StartGdiplus keeps one startup token for the whole process.
 */
#include "canvas.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <climits>

#include "test_dc_p.h"

namespace keltest {

void StartGdiplus() {
  // Static, so every test shares it; startup is called again only while it is still zero or
  // GdiplusIsStarted reports GDI+ not running.
  static ULONG_PTR token = 0;
  if (token == 0 || !Gdiplus::GdiplusIsStarted()) {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  }
}

Canvas::Canvas(int width, int height, std::uint32_t rgb)
    : width_(width), height_(height), stride_((width * 3 + 3) & ~3) {
  // At and Set index bits_ with the stride_ computed above, so the buffer from CreateTestDc must
  // use the same padded row layout.
  dc_ = CreateTestDc(width, height, &bits_);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Set(x, y, rgb);
  }
}

Canvas::~Canvas() { DeleteTestDc(dc_); }

std::uint32_t Canvas::At(int x, int y) const {
  const std::uint8_t* p = bits_ + y * stride_ + x * 3;
  // Memory holds blue first, so p[2] is red and goes to the top byte: bytes 0x10, 0x20, 0x30 read
  // as 0x302010.
  return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

void Canvas::Set(int x, int y, std::uint32_t rgb) {
  std::uint8_t* p = bits_ + y * stride_ + x * 3;
  p[0] = std::uint8_t(rgb), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb >> 16);
}

int Canvas::CountNot(std::uint32_t rgb) const {
  int count = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) count += At(x, y) != rgb;
  return count;
}

// When no pixel differs, the box stays at x0 = INT_MAX and x1 = INT_MIN, so x0 > x1 marks it
// empty.
void Canvas::InkBox(std::uint32_t background, int* x0, int* y0, int* x1, int* y1) const {
  *x0 = *y0 = INT_MAX;
  *x1 = *y1 = INT_MIN;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) != background) {
        *x0 = std::min(*x0, x), *y0 = std::min(*y0, y), *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
      }
}

void Canvas::SavePng(const std::string& path) const {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width_, height_);
  guchar* out = gdk_pixbuf_get_pixels(pixbuf);
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t c = At(x, y);
      guchar* p = out + y * rowstride + x * 3;
      // gdk-pixbuf wants red, green, blue in that order, so the 0xRRGGBB value is split with red
      // first.
      p[0] = guchar(c >> 16), p[1] = guchar(c >> 8), p[2] = guchar(c);
    }
  gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
}

}  // namespace keltest
