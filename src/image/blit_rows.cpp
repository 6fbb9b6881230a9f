#include "image/blit_rows_p.h"

namespace kel {
namespace {

template <typename RowFn>
void ForEachRow(const Surface24& surface, const std::uint8_t* source, std::ptrdiff_t sourceStride,
                const BlitRect& rect, RowFn row) {
  std::uint8_t* dest = surface.bits + rect.y * surface.stride + static_cast<std::ptrdiff_t>(rect.x) * 3;
  for (int j = 0; j < rect.height; ++j, dest += surface.stride, source += sourceStride) row(dest, source);
}

}  // namespace

void BlitRgbRows(const Surface24& surface, const std::uint8_t* scan0, std::ptrdiff_t stride, const BlitRect& rect,
                 const ColorKey* key, int alpha) {
  if (alpha <= 0) return;
  const BlitKernels& kernels = ActiveKernels();
  const std::uint8_t* first = scan0 + rect.srcY * stride + static_cast<std::ptrdiff_t>(rect.srcX) * 3;
  const int count = rect.width;
  if (alpha >= 255 && key == nullptr) {
    ForEachRow(surface, first, stride, rect, [&](std::uint8_t* d, const std::uint8_t* s) { kernels.copy(d, s, count); });
  } else if (alpha >= 255) {
    const ColorKey k = *key;
    ForEachRow(surface, first, stride, rect,
               [&](std::uint8_t* d, const std::uint8_t* s) { kernels.colorKey(d, s, count, k); });
  } else if (key == nullptr) {
    ForEachRow(surface, first, stride, rect,
               [&](std::uint8_t* d, const std::uint8_t* s) { kernels.constAlpha(d, s, count, alpha); });
  } else {
    const ColorKey k = *key;
    ForEachRow(surface, first, stride, rect,
               [&](std::uint8_t* d, const std::uint8_t* s) { kernels.constAlphaKey(d, s, count, alpha, k); });
  }
}

void BlitBgraRows(const Surface24& surface, const std::uint8_t* pixels, int pictureWidth, const BlitRect& rect,
                  int alpha) {
  if (alpha <= 1) return;  // every effective alpha floor(a * c / 256) is 0
  const BlitKernels& kernels = ActiveKernels();
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(pictureWidth) * 4;
  const std::uint8_t* first = pixels + rect.srcY * stride + static_cast<std::ptrdiff_t>(rect.srcX) * 4;
  const int count = rect.width;
  if (alpha >= 255) {
    ForEachRow(surface, first, stride, rect,
               [&](std::uint8_t* d, const std::uint8_t* s) { kernels.pixelAlpha(d, s, count); });
  } else {
    ForEachRow(surface, first, stride, rect,
               [&](std::uint8_t* d, const std::uint8_t* s) { kernels.pixelAlphaFade(d, s, count, alpha); });
  }
}

}  // namespace kel
