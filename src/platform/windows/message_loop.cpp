// The host extensions on Win32: the message loop, one non-waiting round of it, and reading
// back what a window shows. The loop ends on WM_QUIT (PostQuitMessage) or when the last of our
// windows is gone; a later window does not bring it back after a WM_QUIT.
#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/windows.h>

#include <cstring>

#include "common/client_scale_p.h"
#include "windows/window_count_p.h"
#include "windows/window_scale_p.h"

namespace {

int liveWindows = 0;
bool quitSeen = false;

}  // namespace

namespace kelplat {

void CountWindowCreated() { ++liveWindows; }

void CountWindowDestroyed() { --liveWindows; }

int LiveWindowCount() { return liveWindows; }

}  // namespace kelplat

// The count is looked at between messages: the last window goes inside a dispatch, and then
// nothing is left to wait for.
int KelRunMessageLoop() {
  MSG msg;
  while (!quitSeen && kelplat::LiveWindowCount() > 0) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      quitSeen = true;
      return static_cast<int>(msg.wParam);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

// PeekMessage hands out WM_PAINT (and WM_TIMER) once the queue is otherwise empty, so this one
// round also paints every invalid window.
BOOL KelPumpMessages() {
  MSG msg;
  while (!quitSeen && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitSeen = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !quitSeen && kelplat::LiveWindowCount() > 0 ? TRUE : FALSE;
}

// The client area through a top-down 24-bit section: the platform keeps what the window's
// DCs have drawn, so this reads what the paints presented. A scaled window's presented client
// pixels are kept beside it.
BOOL KelReadWindowPixels(HWND hWnd, BYTE* bgr, int stride) {
  RECT client;
  if (bgr == nullptr || !IsWindow(hWnd) || !GetClientRect(hWnd, &client)) return FALSE;
  SIZE scaled{};
  if (kelplat::ScaledClientSize(hWnd, &scaled)) {
    if (stride < scaled.cx * 3) return FALSE;
    return kelplat::ReadScaledPixels(hWnd, bgr, stride) ? TRUE : FALSE;
  }
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (stride < width * 3) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDC = GetDC(hWnd);
  HBITMAP section = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memoryDC = CreateCompatibleDC(windowDC);
  BOOL copied = FALSE;
  if (section != nullptr && memoryDC != nullptr) {
    HGDIOBJ previous = SelectObject(memoryDC, section);
    copied = BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    const int sectionStride = (width * 3 + 3) & ~3;
    for (int y = 0; copied && y < height; ++y)
      std::memcpy(bgr + static_cast<size_t>(y) * stride, static_cast<BYTE*>(bits) + static_cast<size_t>(y) * sectionStride,
                  static_cast<size_t>(width) * 3);
    SelectObject(memoryDC, previous);
  }
  if (memoryDC != nullptr) DeleteDC(memoryDC);
  if (section != nullptr) DeleteObject(section);
  ReleaseDC(hWnd, windowDC);
  return copied;
}
