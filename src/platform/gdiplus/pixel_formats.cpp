/*
 * Converts rows of pixels among 24-bit RGB, 32-bit RGB, 32-bit ARGB and 32-bit premultiplied ARGB,
 * and works out padded row strides. A row whose two formats match is copied as is; otherwise each
 * pixel is read into a straight-alpha Argb8 and written out in the destination layout, so every
 * pair of formats goes through that one form.
 */
#include "pixel_formats_p.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace kelplat {
using namespace Gdiplus;

namespace {

struct Argb8 {
  BYTE a, r, g, b;
};

// Rounds to nearest: c 200 at alpha 128 gives (25600 + 127) / 255 = 100.
BYTE Premultiply(BYTE c, BYTE a) { return static_cast<BYTE>((c * a + 127) / 255); }

BYTE Unpremultiply(BYTE c, BYTE a) {
  if (a == 0) return 0;
  // Clamped to 255 for a byte above its alpha; 100 at alpha 128 gives (25500 + 64) / 128 = 199, so
  // a round trip can lose one step.
  return static_cast<BYTE>(std::min(255, (c * 255 + a / 2) / a));
}

Argb8 ReadPixel(const BYTE* p, PixelFormat format) {
  switch (format) {
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
      return {255, p[2], p[1], p[0]};
    case PixelFormat32bppPARGB:
      return {p[3], Unpremultiply(p[2], p[3]), Unpremultiply(p[1], p[3]), Unpremultiply(p[0], p[3])};
    default:
      return {p[3], p[2], p[1], p[0]};
  }
}

void WritePixel(const Argb8& c, BYTE* p, PixelFormat format) {
  switch (format) {
    case PixelFormat24bppRGB:
      p[0] = c.b, p[1] = c.g, p[2] = c.r;
      break;
    case PixelFormat32bppRGB:
      p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 0xFF;
      break;
    case PixelFormat32bppPARGB:
      p[0] = Premultiply(c.b, c.a), p[1] = Premultiply(c.g, c.a), p[2] = Premultiply(c.r, c.a), p[3] = c.a;
      break;
    default:
      p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
      break;
  }
}

}  // namespace

bool IsConvertibleFormat(PixelFormat format) {
  return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
         format == PixelFormat32bppPARGB;
}

INT StrideFor(UINT width, PixelFormat format) {
  // Widened to 64 bits so width times bits per pixel cannot overflow, rounded up to whole bytes
  // and then to a multiple of 4: width 10 at 24 bits is 30 bytes, stride 32; 0 when the stride
  // passes INT_MAX.
  const unsigned long long bytes = (static_cast<unsigned long long>(width) * GetPixelFormatSize(format) + 7) / 8;
  const unsigned long long stride = (bytes + 3) & ~3ull;
  return stride > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<INT>(stride);
}

void ConvertRow(const BYTE* src, PixelFormat srcFormat, BYTE* dst, PixelFormat dstFormat, UINT count) {
  const UINT srcStep = GetPixelFormatSize(srcFormat) / 8;
  const UINT dstStep = GetPixelFormatSize(dstFormat) / 8;
  if (srcFormat == dstFormat) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * srcStep);
    return;
  }
  for (UINT i = 0; i < count; ++i) WritePixel(ReadPixel(src + i * srcStep, srcFormat), dst + i * dstStep, dstFormat);
}

}  // namespace kelplat
