// Scaled presentation and fullscreen: KelSetWindowScale, KelSetFullscreen, KelGetDisplayScale,
// and the conversions that show client pixels as scale x scale blocks. A changed rectangle is
// converted once into a client-sized staging surface in the screen's format, then stretched
// into the window surface by SDL's nearest-neighbour blit: an integer ratio repeats each pixel
// exactly, and only the presented rectangles are touched.
#include "window/window_scale_p.h"

#include <algorithm>

#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/winuser.h>

namespace kelplat {
namespace {

constexpr int kLargestScale = 16;

// Floor division, so that points left of or above the client map to negative pixels.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

SDL_Surface* Staging(WindowRecord* window, const SDL_Surface* surface) {
  SDL_Surface* staging = window->staging.get();
  if (staging != nullptr && staging->w == window->width && staging->h == window->height &&
      staging->format->format == surface->format->format) {
    return staging;
  }
  staging = SDL_CreateRGBSurfaceWithFormat(0, window->width, window->height, surface->format->BitsPerPixel,
                                           surface->format->format);
  if (staging == nullptr) return nullptr;
  SDL_SetSurfaceBlendMode(staging, SDL_BLENDMODE_NONE);
  window->staging.reset(staging, SDL_FreeSurface);
  return staging;
}

void ConvertDirect(WindowRecord* window, SDL_Surface* surface, const SDL_Rect& r) {
  const std::uint8_t* src = window->client.data() + static_cast<std::size_t>(r.y) * window->clientStride + r.x * 3;
  auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(r.y) * surface->pitch +
              r.x * surface->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_BGR24, src, window->clientStride, surface->format->format, dst,
                    surface->pitch);
}

// The window's size on the desktop for its client size and scale (not fullscreen).
void SizeWindowForScale(WindowRecord* window) {
  SDL_SetWindowSize(window->sdl, window->width * window->scale, window->height * window->scale);
}

// A borderless window over the display's bounds. SDL's own fullscreen (the desktop's
// fullscreen state) needs a window manager; without one (a plain X server, Xvfb) the window
// it leaves gets no pointer events. A borderless window that covers the display works with
// and without one.
bool CoverDisplay(WindowRecord* window) {
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window->sdl);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_GetWindowSize(window->sdl, &w, &h);
  if (x == bounds.x && y == bounds.y && w == bounds.w && h == bounds.h) return true;
  SDL_SetWindowBordered(window->sdl, SDL_FALSE);
  SDL_SetWindowPosition(window->sdl, bounds.x, bounds.y);
  SDL_SetWindowSize(window->sdl, bounds.w, bounds.h);
  return true;
}

}  // namespace

bool UpdatePlacement(WindowRecord* window, const SDL_Surface* surface) {
  int scale = window->fullscreen ? 1 : window->windowedScale;
  int x = 0, y = 0;
  if (window->fullscreen && window->width > 0 && window->height > 0) {
    scale = std::clamp(std::min(surface->w / window->width, surface->h / window->height), 1, kLargestScale);
    x = std::max(0, (surface->w - window->width * scale) / 2);
    y = std::max(0, (surface->h - window->height * scale) / 2);
  }
  const bool changed = scale != window->scale || x != window->offsetX || y != window->offsetY;
  window->scale = scale;
  window->offsetX = x;
  window->offsetY = y;
  return changed;
}

SDL_Rect ClientBoundsOn(const WindowRecord* window, const SDL_Surface* surface) {
  const int s = window->scale;
  return SDL_Rect{0, 0, std::clamp((surface->w - window->offsetX) / s, 0, window->width),
                  std::clamp((surface->h - window->offsetY) / s, 0, window->height)};
}

void ConvertClientRects(WindowRecord* window, SDL_Surface* surface, const SDL_Rect* rects, int count,
                        std::vector<SDL_Rect>* shown) {
  if (!ShowsScaled(window)) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int i = 0; i < count; ++i) ConvertDirect(window, surface, rects[i]);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    shown->insert(shown->end(), rects, rects + count);
    return;
  }
  SDL_Surface* staging = Staging(window, surface);
  if (staging == nullptr) return;
  const int s = window->scale;
  for (int i = 0; i < count; ++i) {
    SDL_Rect from = rects[i];
    ConvertDirect(window, staging, from);
    SDL_Rect to{window->offsetX + from.x * s, window->offsetY + from.y * s, from.w * s, from.h * s};
    const SDL_Rect target = to;
    if (SDL_BlitScaled(staging, &from, surface, &to) == 0) shown->push_back(target);
  }
}

POINT WindowToClient(const WindowRecord* window, int x, int y) {
  return POINT{FloorDiv(x - window->offsetX, window->scale), FloorDiv(y - window->offsetY, window->scale)};
}

}  // namespace kelplat

BOOL KelSetWindowScale(HWND hWnd, int scale) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || scale < 1 || scale > kelplat::kLargestScale) return FALSE;
  // The backend's windows end at 16384 pixels a side, as MoveWindow's sizes do.
  if (window->width * scale > 16384 || window->height * scale > 16384) return FALSE;
  window->windowedScale = scale;
  if (!window->fullscreen) {
    window->scale = scale;
    kelplat::SizeWindowForScale(window);
  }
  InvalidateRect(hWnd, nullptr, FALSE);
  return TRUE;
}

BOOL KelSetFullscreen(HWND hWnd, BOOL fullscreen) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return FALSE;
  const bool wanted = fullscreen != FALSE;
  if (wanted == window->fullscreen) return TRUE;
  window->fullscreen = wanted;
  if (wanted) {
    SDL_GetWindowPosition(window->sdl, &window->windowedX, &window->windowedY);
    kelplat::CoverDisplay(window);
  } else {
    SDL_SetWindowBordered(window->sdl, SDL_TRUE);
    window->scale = window->windowedScale;
    window->offsetX = window->offsetY = 0;
    kelplat::SizeWindowForScale(window);
    SDL_SetWindowPosition(window->sdl, window->windowedX, window->windowedY);
  }
  InvalidateRect(hWnd, nullptr, FALSE);
  return TRUE;
}

int KelGetDisplayScale(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window->sdl) : 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || display < 0) return 100;
  float horizontal = 0;
  if (SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 || !(horizontal > 0)) return 100;
  return static_cast<int>(horizontal * 100.0f / 96.0f + 0.5f);
}
