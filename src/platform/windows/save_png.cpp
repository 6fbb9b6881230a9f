// PNG files on Windows: 24-bit pixels through GDI+'s PNG encoder, and a window's presented
// pixels through KelReadWindowPixels.
#include <windows.h>
#include <gdiplus.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <kelimage/platform/kelpng.h>
#include <kelimage/platform/kelwindow.h>

namespace {

// The PNG encoder that ships with GDI+.
const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

std::wstring WidePath(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

}  // namespace

BOOL KelSaveBgrPng(const char* path, const BYTE* bgr, int width, int height, int stride) {
  if (path == nullptr || bgr == nullptr || width <= 0 || height <= 0) return FALSE;
  const long long rowBytes = static_cast<long long>(width) * 3;
  // INT_MIN has no magnitude in an int: rows 2 GiB apart are no buffer a caller holds.
  if (stride == INT_MIN || std::llabs(static_cast<long long>(stride)) < rowBytes) return FALSE;
  const std::wstring widePath = WidePath(path);
  if (widePath.empty()) return FALSE;
  // GDI+ takes rows whose stride is a positive multiple of 4 (an INT): copy them so.
  if (rowBytes > INT_MAX - 3) return FALSE;
  const INT packed = static_cast<INT>((rowBytes + 3) & ~3LL);
  std::vector<BYTE> rows;
  try {
    rows.resize(static_cast<std::size_t>(packed) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  for (int y = 0; y < height; ++y) {
    std::memcpy(rows.data() + static_cast<std::size_t>(y) * packed, bgr + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(rowBytes));
  }
  Gdiplus::Bitmap picture(width, height, packed, PixelFormat24bppRGB, rows.data());
  if (picture.GetLastStatus() != Gdiplus::Ok) return FALSE;
  return picture.Save(widePath.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok ? TRUE : FALSE;
}

BOOL KelSaveWindowPng(HWND hWnd, const char* path) {
  RECT client;
  if (hWnd == nullptr || !IsWindow(hWnd) || !GetClientRect(hWnd, &client)) return FALSE;
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return FALSE;
  const int stride = width * 3;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  if (!KelReadWindowPixels(hWnd, pixels.data(), stride)) return FALSE;
  return KelSaveBgrPng(path, pixels.data(), width, height, stride);
}
