#pragma once
// GDI: device-independent bitmap sections, device contexts, BitBlt.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define SRCCOPY static_cast<DWORD>(0x00CC0020)

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes on the platform");
static_assert(sizeof(BITMAPINFO) == 44, "BITMAPINFO is 44 bytes on the platform");
