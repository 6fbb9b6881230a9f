#pragma once
// Rows of pixels between the formats a bitmap holds or hands out through a lock.
//   24bppRGB   bytes B, G, R
//   32bppRGB   bytes B, G, R, x (x reads as opaque, written 0xFF)
//   32bppARGB  bytes B, G, R, A (straight alpha)
//   32bppPARGB bytes B, G, R, A with each colour already multiplied by A / 255
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace kelplat {

// True for the formats that rows convert between.
bool IsConvertibleFormat(Gdiplus::PixelFormat format);

// Bytes per row for `width` pixels, rounded up to a multiple of 4; 0 when it would not fit an INT.
INT StrideFor(UINT width, Gdiplus::PixelFormat format);

// Converts `count` pixels; both formats must be convertible. Premultiplying rounds to nearest:
// c' = (c * a + 127) / 255; the way back is c = min(255, (c' * 255 + a / 2) / a), 0 when a = 0.
void ConvertRow(const BYTE* src, Gdiplus::PixelFormat srcFormat, BYTE* dst, Gdiplus::PixelFormat dstFormat,
                UINT count);

// The same conversion pixel by pixel through straight ARGB: the plain form the fast rows of
// ConvertRow are proven against.
void ConvertRowReference(const BYTE* src, Gdiplus::PixelFormat srcFormat, BYTE* dst, Gdiplus::PixelFormat dstFormat,
                         UINT count);

}  // namespace kelplat
