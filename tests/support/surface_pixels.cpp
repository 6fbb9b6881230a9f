#include "support/surface_pixels.h"

namespace keltest {

PixelView SectionPixels(HBITMAP section) {
  PixelView view;
  DIBSECTION ds{};
  if (section == nullptr || GetObject(section, sizeof(ds), &ds) != static_cast<int>(sizeof(ds))) return view;
  view.width = ds.dsBm.bmWidth;
  view.height = ds.dsBm.bmHeight;
  view.stride = ds.dsBm.bmWidthBytes;
  view.bits = static_cast<std::uint8_t*>(ds.dsBm.bmBits);
  if (ds.dsBmih.biHeight > 0) {
    view.bits += static_cast<std::size_t>(view.height - 1) * view.stride;
    view.stride = -view.stride;
  }
  return view;
}

PixelView SurfacePixels(CKelGraphics& surface) {
  PixelView view = SectionPixels(surface.GetBitmap());
  if (view.stride < 0) {
    view.bits += static_cast<std::ptrdiff_t>(view.height - 1) * view.stride;
    view.stride = -view.stride;
  }
  return view;
}

WindowImage ReadWindow(HWND window) {
  WindowImage image;
  RECT client{};
  if (!GetClientRect(window, &client)) return image;
  image.width = client.right;
  image.height = client.bottom;
  image.bgr.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  if (!KelReadWindowPixels(window, image.bgr.data(), image.width * 3)) image = WindowImage{};
  return image;
}

}  // namespace keltest
