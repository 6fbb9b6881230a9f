// Window DCs: drawing into a window's client pixels, painting, and reading back what it shows.
#include <algorithm>
#include <cstring>

#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/winuser.h>

#include "gdi/gdi_objects_p.h"
#include "internal/window_target_p.h"
#include "window/window_table_p.h"

namespace kelplat {

bool WindowClientTarget(HWND handle, PixelTarget* target) {
  WindowRecord* window = FindWindow(handle);
  if (window == nullptr || window->width <= 0 || window->height <= 0) return false;
  // The target points straight into the record's client buffer; a zero-sized window yields no
  // target at all.
  target->bits = window->client.data();
  target->width = window->width;
  target->height = window->height;
  target->stride = window->clientStride;
  return true;
}

void WindowClientDrawn(HWND handle, bool painting, int x, int y, int width, int height) {
  WindowRecord* window = FindWindow(handle);
  if (window == nullptr) return;
  SDL_Rect block{x, y, width, height};
  // Inside a paint, drawn blocks wait in unpresented until EndPaint shows them together; any other
  // drawing is shown at once.
  if (painting) {
    window->unpresented.push_back(block);
  } else {
    PresentBlocks(window, &block, 1);
  }
}

}  // namespace kelplat

HDC GetDC(HWND hWnd) {
  kelplat::DeviceContext dc;
  // A null window gives a DC with no window bound; an unknown window gives no DC.
  if (hWnd != nullptr) {
    if (kelplat::FindWindow(hWnd) == nullptr) return nullptr;
    dc.kind = kelplat::DcKind::Window;
    dc.window = hWnd;
  }
  return kelplat::AddDC(dc);
}

int ReleaseDC(HWND, HDC hDC) {
  const kelplat::DeviceContext* dc = kelplat::FindDC(hDC);
  // Memory DCs are refused here, and the HWND argument is ignored.
  if (dc == nullptr || dc->kind == kelplat::DcKind::Memory) return 0;
  kelplat::RemoveDC(hDC);
  return 1;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || ps == nullptr) return nullptr;
  std::memset(ps, 0, sizeof(*ps));
  // Without a pending invalidation, rcPaint is empty and fErase is FALSE. Clearing invalid here is
  // what stops UpdateWindow from repainting again.
  ps->rcPaint = window->invalid ? window->invalidRect : RECT{0, 0, 0, 0};
  ps->fErase = window->invalid ? TRUE : FALSE;
  window->invalid = false;
  kelplat::DeviceContext dc;
  dc.kind = kelplat::DcKind::Window;
  dc.window = hWnd;
  dc.painting = true;
  ps->hdc = kelplat::AddDC(dc);
  return ps->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return FALSE;
  const kelplat::DeviceContext* dc = kelplat::FindDC(ps->hdc);
  // Only the paint DC that BeginPaint made for this same window is accepted.
  if (dc == nullptr || !dc->painting || dc->window != hWnd) return FALSE;
  kelplat::RemoveDC(ps->hdc);
  if (kelplat::WindowRecord* window = kelplat::FindWindow(hWnd)) {
    std::vector<SDL_Rect> blocks;
    // Swapping empties unpresented before presenting, so the next paint starts with no blocks.
    blocks.swap(window->unpresented);
    kelplat::PresentBlocks(window, blocks.data(), static_cast<int>(blocks.size()));
  }
  return TRUE;
}

BOOL KelReadWindowPixels(HWND hWnd, BYTE* bgr, int stride) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || bgr == nullptr || stride < window->width * 3) return FALSE;
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) return FALSE;
  const int width = std::min(window->width, surface->w);
  const int height = std::min(window->height, surface->h);
  // Zeroes every destination row first, so columns or rows the surface lacks stay black. For a
  // 200x100 window with a 180x100 surface, columns 180 to 199 stay zero.
  for (int y = 0; y < window->height; ++y) std::memset(bgr + static_cast<std::size_t>(y) * stride, 0, window->width * 3);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // Reads the SDL surface, which holds what was presented, not the client buffer.
  int result = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                 SDL_PIXELFORMAT_BGR24, bgr, stride);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return result == 0 ? TRUE : FALSE;
}
