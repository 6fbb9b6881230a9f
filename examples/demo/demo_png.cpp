// PNG output of the headless demo, through gdk-pixbuf (the host's own choice of encoder).
#include "demo_png.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

namespace demo {

// Returns false at once for an empty or negative size; otherwise the result is whether gdk-pixbuf
// wrote the file.
bool SavePng(const std::string& path, const std::uint8_t* bgr, int width, int height, int stride) {
  if (width <= 0 || height <= 0) {
    return false;
  }
  const size_t rgbStride = static_cast<size_t>(width) * 3;
  std::vector<guchar> rgb(rgbStride * height);
  // Repacks each source row, which may be padded to `stride`, into tight rows of width * 3 bytes,
  // swapping the first and third byte of each pixel (BGR to RGB).
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = bgr + static_cast<size_t>(y) * stride;
    guchar* dst = rgb.data() + y * rgbStride;
    for (int x = 0; x < width; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  // The pixbuf borrows `rgb` with no destroy function, so the vector must outlive it; it is
  // released before returning.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, width, height,
                                               static_cast<int>(rgbStride), nullptr, nullptr);
  if (pixbuf == nullptr) {
    return false;
  }
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
  if (error != nullptr) {
    g_error_free(error);
  }
  g_object_unref(pixbuf);
  return saved != FALSE;
}

}  // namespace demo
