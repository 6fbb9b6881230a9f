// A window's presented pixels saved as PNG.
#include <cstddef>
#include <vector>

#include <kelimage/platform/kelpng.h>
#include <kelimage/platform/kelwindow.h>

#include "window/window_table_p.h"

// Reads the shown pixels as tightly packed BGR rows and saves them. Returns FALSE for an unknown
// or empty window, or when reading fails.
BOOL KelSaveWindowPng(HWND hWnd, const char* path) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || window->width <= 0 || window->height <= 0) return FALSE;
  // Rows are packed with no padding, which is the smallest stride the reader accepts.
  const int stride = window->width * 3;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(window->height));
  if (!KelReadWindowPixels(hWnd, pixels.data(), stride)) return FALSE;
  return KelSaveBgrPng(path, pixels.data(), window->width, window->height, stride);
}
