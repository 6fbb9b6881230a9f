// CKelGraphics::FillRectangle with a colour: the surface's own opaque fill, written straight
// into the back buffer with no platform call.
#include <cstdint>

#include <kelimage/CKelGraphics.h>

// Clipping runs in 64 bits: with coordinates near the int limits, x + width would overflow.
void CKelGraphics::FillRectangle(int x, int y, int w, int h, unsigned char red, unsigned char green,
                                 unsigned char blue) {
  if (bitCount != 24 || bits == nullptr) return;
  std::int64_t left = x, top = y, right = static_cast<std::int64_t>(x) + w, bottom = static_cast<std::int64_t>(y) + h;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > width) right = width;
  if (bottom > height) bottom = height;
  if (right <= left || bottom <= top) return;
  for (std::int64_t row = top; row < bottom; ++row) {
    unsigned char* p = bits + row * stride + left * 3;
    for (std::int64_t col = left; col < right; ++col, p += 3) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
  }
}
