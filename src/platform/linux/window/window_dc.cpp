// Window DCs: drawing into a window's client pixels, painting, and reading back what it shows.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <kelimage/platform/kelwindow.h>
#include <kelimage/platform/winuser.h>

#include "internal/display_dc_p.h"
#include "window/window_present_p.h"
#include "window/window_scale_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

// The client pixels of one window as a DC sees them. A paint DC's drawing is shown when the
// paint ends; any other window DC's at once.
class WindowPixels final : public ForeignPixels {
 public:
  // The DC keeps only the handle and looks the window up again on each call, so once the window is
  // gone Target fails and Drawn does nothing.
  WindowPixels(HWND window, bool painting) : window_(window), painting_(painting) {}

  // Points the DC straight at the window's client buffer, with the buffer's own stride. It fails
  // for an unknown window or one with no area. reportsChanges is true only while presentation is
  // not plain and comparing is not paused.
  bool Target(PixelTarget* target) override {
    WindowRecord* window = FindWindow(window_);
    if (window == nullptr || window->width <= 0 || window->height <= 0) return false;
    target->bits = window->client.data();
    target->width = window->width;
    target->height = window->height;
    target->stride = window->clientStride;
    target->reportsChanges = PresentsChangesOnly(window_);
    return true;
  }

  // Hands the drawn block and its changed parts to NoteClientDrawn. A painting DC queues them
  // until PresentPaint runs; any other DC presents them at once.
  void Drawn(const PixelRect& block, const PixelRect* changed, int count) override {
    if (WindowRecord* window = FindWindow(window_)) NoteClientDrawn(window_, window, painting_, block, changed, count);
  }

  // EndPaint uses these two accessors to check that a DC is a paint DC of the same window.
  HWND Window() const { return window_; }
  bool Painting() const { return painting_; }

 private:
  HWND window_;
  bool painting_;
};

}  // namespace
}  // namespace kelplat

// A null handle gives a screen DC, and an unknown handle gives nullptr.
HDC GetDC(HWND hWnd) {
  if (hWnd == nullptr) return kelplat::AddScreenDC();
  if (kelplat::FindWindow(hWnd) == nullptr) return nullptr;
  return kelplat::AddForeignDC(std::make_unique<kelplat::WindowPixels>(hWnd, false));
}

// The window argument is ignored. The result is 1 only when the DC was found and removed.
int ReleaseDC(HWND, HDC hDC) { return kelplat::RemoveDisplayDC(hDC) ? 1 : 0; }

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr || ps == nullptr) return nullptr;
  std::memset(ps, 0, sizeof(*ps));
  // An empty rcPaint means nothing was invalid. The erase request counts only while the window is
  // invalid.
  ps->rcPaint = window->invalid ? window->invalidRect : RECT{0, 0, 0, 0};
  const bool erase = window->invalid && window->eraseNeeded;
  // The flags are cleared before WM_ERASEBKGND is sent, so this paint does not count as still
  // pending.
  window->invalid = false;
  window->eraseNeeded = false;
  window->paintRect = ps->rcPaint;
  ps->hdc = kelplat::AddForeignDC(std::make_unique<kelplat::WindowPixels>(hWnd, true));
  // fErase: the background is still to be erased, because WM_ERASEBKGND did not do it.
  if (erase) ps->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) == 0 ? TRUE : FALSE;
  return ps->hdc;
}

// Fails without freeing anything unless ps->hdc is a paint DC of hWnd. The DC is removed first,
// and then everything queued since the last paint is shown.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return FALSE;
  const auto* pixels = dynamic_cast<const kelplat::WindowPixels*>(kelplat::FindForeignPixels(ps->hdc));
  if (pixels == nullptr || !pixels->Painting() || pixels->Window() != hWnd) return FALSE;
  kelplat::RemoveDisplayDC(ps->hdc);
  if (kelplat::WindowRecord* window = kelplat::FindWindow(hWnd)) kelplat::PresentPaint(hWnd, window);
  return TRUE;
}

namespace {

// A scaled window shows each client pixel as a block: the block's top-left pixel is read.
BOOL ReadScaledPixels(kelplat::WindowRecord* window, SDL_Surface* surface, BYTE* bgr, int stride) {
  // bounds is the part of the client that fits on the surface.
  const SDL_Rect bounds = kelplat::ClientBoundsOn(window, surface);
  // The whole output is zeroed first, so client pixels outside bounds read as black.
  for (int y = 0; y < window->height; ++y) std::memset(bgr + static_cast<std::size_t>(y) * stride, 0, window->width * 3);
  const int s = window->scale;
  // One surface row spans bounds.w blocks of s pixels each, converted to BGR24.
  std::vector<BYTE> row(static_cast<std::size_t>(bounds.w) * s * 3);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  int result = 0;
  // Reading stops at the first failed conversion, and FALSE is then returned.
  for (int y = 0; y < bounds.h && result == 0; ++y) {
    const auto* line = static_cast<const std::uint8_t*>(surface->pixels) +
                       static_cast<std::size_t>(window->offsetY + y * s) * surface->pitch +
                       static_cast<std::size_t>(window->offsetX) * surface->format->BytesPerPixel;
    result = SDL_ConvertPixels(bounds.w * s, 1, surface->format->format, line, surface->pitch, SDL_PIXELFORMAT_BGR24,
                               row.data(), static_cast<int>(row.size()));
    // Each client pixel takes the first pixel of its block. With s = 2, client (3, 1) comes from
    // surface column offsetX + 6, row offsetY + 2.
    for (int x = 0; x < bounds.w; ++x) std::memcpy(bgr + static_cast<std::size_t>(y) * stride + x * 3, &row[x * s * 3], 3);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return result == 0 ? TRUE : FALSE;
}

}  // namespace

BOOL KelReadWindowPixels(HWND hWnd, BYTE* bgr, int stride) {
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  // The stride must hold a full client row of width * 3 bytes.
  if (window == nullptr || bgr == nullptr || stride < window->width * 3) return FALSE;
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) return FALSE;
  if (kelplat::ShowsScaled(window)) return ReadScaledPixels(window, surface, bgr, stride);
  // Only the overlap of client and surface is converted. For a 640-wide client on a 600-wide
  // surface, columns 600 to 639 stay black.
  const int width = std::min(window->width, surface->w);
  const int height = std::min(window->height, surface->h);
  for (int y = 0; y < window->height; ++y) std::memset(bgr + static_cast<std::size_t>(y) * stride, 0, window->width * 3);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  int result = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                 SDL_PIXELFORMAT_BGR24, bgr, stride);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return result == 0 ? TRUE : FALSE;
}
