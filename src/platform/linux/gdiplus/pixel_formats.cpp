#include "pixel_formats_p.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace kelplat {
using namespace Gdiplus;

namespace {

struct Argb8 {
  BYTE a, r, g, b;
};

BYTE Premultiply(BYTE c, BYTE a) { return static_cast<BYTE>((c * a + 127) / 255); }

BYTE Unpremultiply(BYTE c, BYTE a) {
  if (a == 0) return 0;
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

// ARGB or RGB held in 32 bits, read as 24-bit: the three colour bytes of each pixel as they are
// (the generic path gives the same, alpha dropped). Four pixels at a time are packed from four
// little-endian words into three: B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
void DropFourthByte(const BYTE* src, BYTE* dst, UINT count) {
  UINT i = 0;
  for (; i + 4 <= count; i += 4, src += 16, dst += 12) {
    std::uint32_t p[4];
    std::memcpy(p, src, sizeof p);
    // Three word stores: one 12-byte copy from a local array would be read back from the stack
    // across the words just written, which stalls store forwarding.
    const std::uint32_t w0 = (p[0] & 0xFFFFFFu) | p[1] << 24;
    const std::uint32_t w1 = (p[1] >> 8 & 0xFFFFu) | p[2] << 16;
    const std::uint32_t w2 = (p[2] >> 16 & 0xFFu) | p[3] << 8;
    std::memcpy(dst, &w0, 4);
    std::memcpy(dst + 4, &w1, 4);
    std::memcpy(dst + 8, &w2, 4);
  }
  for (; i < count; ++i, src += 4, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

}  // namespace

bool IsConvertibleFormat(PixelFormat format) {
  return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
         format == PixelFormat32bppPARGB;
}

INT StrideFor(UINT width, PixelFormat format) {
  const unsigned long long bytes = (static_cast<unsigned long long>(width) * GetPixelFormatSize(format) + 7) / 8;
  const unsigned long long stride = (bytes + 3) & ~3ull;
  return stride > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<INT>(stride);
}

void ConvertRow(const BYTE* src, PixelFormat srcFormat, BYTE* dst, PixelFormat dstFormat, UINT count) {
  if (srcFormat == dstFormat) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * (GetPixelFormatSize(srcFormat) / 8));
    return;
  }
  if ((srcFormat == PixelFormat32bppARGB || srcFormat == PixelFormat32bppRGB) && dstFormat == PixelFormat24bppRGB) {
    DropFourthByte(src, dst, count);
    return;
  }
  ConvertRowReference(src, srcFormat, dst, dstFormat, count);
}

void ConvertRowReference(const BYTE* src, PixelFormat srcFormat, BYTE* dst, PixelFormat dstFormat, UINT count) {
  const UINT srcStep = GetPixelFormatSize(srcFormat) / 8;
  const UINT dstStep = GetPixelFormatSize(dstFormat) / 8;
  for (UINT i = 0; i < count; ++i) WritePixel(ReadPixel(src + i * srcStep, srcFormat), dst + i * dstStep, dstFormat);
}

}  // namespace kelplat
