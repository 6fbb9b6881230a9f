#pragma once
// Reading pixels the way a host would: a surface's back buffer through its DIB section
// (GetObject), and a window through what it shows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <kelimage/KelImage.h>

namespace keltest {

// A view of 24-bit pixels: bytes blue, green, red; rows top-down, `stride` bytes apart.
struct PixelView {
  std::uint8_t* bits = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;

  // Signed: a bottom-up section's stride is negative.
  std::uint8_t* At(int x, int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride + x * 3; }
  std::size_t Bytes() const { return static_cast<std::size_t>(stride < 0 ? -stride : stride) * height; }
};

// A DIB section's pixels as a top-down view: for a bottom-up section `bits` is the top row,
// the last in memory, and `stride` is negative.
PixelView SectionPixels(HBITMAP section);

// What the window shows, rows top-down packed at width x 3 bytes.
struct WindowImage {
  std::vector<std::uint8_t> bgr;
  int width = 0;
  int height = 0;

  const std::uint8_t* At(int x, int y) const { return bgr.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};
WindowImage ReadWindow(HWND window);

// The back buffer of a sized surface; an empty view when the surface has no bitmap.
// The surface's section is top-down (the library makes it so). Its orientation is taken from
// that, not from GetObject: Windows reports a positive biHeight for top-down sections too.
PixelView SurfacePixels(CKelGraphics& surface);

}  // namespace keltest
