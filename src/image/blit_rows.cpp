/*
 * Turns a rectangle already clipped by ClipBlit into byte addresses and hands it whole to one
 * kernel of ActiveRectKernels. Pixels places the destination at (x, y) on the surface, three bytes
 * a pixel. The RGB blit takes the caller's source stride and picks its kernel by alpha and key.
 * The BGRA blit derives the stride from the width and picks by alpha alone.
 */
#include "image/blit_rows_p.h"

#include "image/pixel_rects_p.h"

namespace kel {
namespace {

RectPixels Pixels(const Surface24& surface, const std::uint8_t* first, std::ptrdiff_t sourceStride,
                  const BlitRect& rect) {
  // x is widened before scaling so x * 3 cannot overflow int; e.g. x 10, y 2, stride 960 gives
  // offset 1950.
  std::uint8_t* dest = surface.bits + rect.y * surface.stride + static_cast<std::ptrdiff_t>(rect.x) * 3;
  return {dest, surface.stride, first, sourceStride, rect.width, rect.height};
}

}  // namespace

void BlitRgbRows(const Surface24& surface, const std::uint8_t* scan0, std::ptrdiff_t stride, const BlitRect& rect,
                 const ColorKey* key, int alpha) {
  if (alpha <= 0) return;
  const RectKernels& kernels = ActiveRectKernels();
  // With a negative stride, larger srcY moves to lower addresses, which works for bottom-up
  // storage.
  const std::uint8_t* first = scan0 + rect.srcY * stride + static_cast<std::ptrdiff_t>(rect.srcX) * 3;
  const RectPixels pixels = Pixels(surface, first, stride, rect);
  if (alpha >= 255 && key == nullptr) {
    kernels.copy(pixels);
  } else if (alpha >= 255) {
    kernels.colorKey(pixels, *key);
  } else if (key == nullptr) {
    kernels.constAlpha(pixels, alpha);
  } else {
    kernels.constAlphaKey(pixels, alpha, *key);
  }
}

void BlitBgraRows(const Surface24& surface, const std::uint8_t* pixels, int pictureWidth, const BlitRect& rect,
                  int alpha) {
  if (alpha <= 1) return;  // every effective alpha floor(a * c / 256) is 0
  const RectKernels& kernels = ActiveRectKernels();
  // BGRA rows are packed four bytes a pixel, so a picture 100 wide has rows 400 bytes apart.
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(pictureWidth) * 4;
  const std::uint8_t* first = pixels + rect.srcY * stride + static_cast<std::ptrdiff_t>(rect.srcX) * 4;
  const RectPixels rows = Pixels(surface, first, stride, rect);
  if (alpha >= 255) {
    kernels.pixelAlpha(rows);
  } else {
    kernels.pixelAlphaFade(rows, alpha);
  }
}

}  // namespace kel
