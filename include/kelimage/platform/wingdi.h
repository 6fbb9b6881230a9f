#pragma once
// GDI: device-independent bitmap sections, device contexts, BitBlt.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define SRCCOPY static_cast<DWORD>(0x00CC0020)
#define OBJ_BITMAP 7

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

// What GetObject reports of a bitmap. bmWidthBytes is the row stride (a multiple of 4 for a
// section); bmBits is the pixel array (its first byte is the bottom row of a bottom-up section).
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// A DIB section as GetObject reports it: the bitmap record, then the header it was made from
// (biHeight keeps its sign: negative for a top-down section).
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// Makes a 24-bit BI_RGB section of biWidth x |biHeight| pixels (top-down when biHeight < 0),
// rows padded to 4 bytes, pixels set to 0. Other formats, file mappings (hSection) and sizes
// whose pixel array reaches 2 GiB are refused: the result is null and *ppvBits null.
KELPLATFORM_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits,
                                         HANDLE hSection, DWORD offset);
// Releases a bitmap. The handle is dead at once; a bitmap still selected into a DC keeps its
// pixels until that DC lets it go. Stock objects are never released.
KELPLATFORM_API BOOL DeleteObject(HGDIOBJ ho);
// Fills a BITMAP (c >= sizeof(BITMAP)) or DIBSECTION (c >= sizeof(DIBSECTION)) record and
// returns the bytes written; with a null buffer, returns the size of a DIBSECTION. 0 on failure.
KELPLATFORM_API int GetObject(HANDLE h, int c, LPVOID pv);
KELPLATFORM_API int GetObjectA(HANDLE h, int c, LPVOID pv);

// A memory DC holding the stock 1 x 1 bitmap; any DC (or null, the screen) is compatible.
KELPLATFORM_API HDC CreateCompatibleDC(HDC hdc);
KELPLATFORM_API BOOL DeleteDC(HDC hdc);
// Selects a bitmap into a memory DC and returns the bitmap it held before, or null on failure.
KELPLATFORM_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Copies a block of 24-bit pixels (only SRCCOPY) between any two DCs that hold pixels, clipped
// to both. Copying into a window DC shows the block on the window (at the end of the paint).
KELPLATFORM_API BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
