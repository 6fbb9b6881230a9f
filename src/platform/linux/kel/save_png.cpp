// PNG files from 24-bit pixels, through gdk-pixbuf's encoder.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include <kelimage/platform/kelpng.h>

BOOL KelSaveBgrPng(const char* path, const BYTE* bgr, int width, int height, int stride) {
  if (path == nullptr || bgr == nullptr || width <= 0 || height <= 0) return FALSE;
  // Computed in ptrdiff_t so that width * 3 cannot overflow an int.
  const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width) * 3;
  // INT_MIN has no magnitude in an int: rows 2 GiB apart are no buffer a caller holds.
  if (stride == INT_MIN || std::llabs(static_cast<long long>(stride)) < rowBytes) return FALSE;
  std::vector<guchar> rgb;
  try {
    // A tightly packed RGB copy; failing to allocate it returns FALSE instead of throwing.
    rgb.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  for (int y = 0; y < height; ++y) {
    // Row y lies y strides from bgr, so a bottom-up buffer passes its top row's address with a
    // negative stride.
    const BYTE* in = bgr + static_cast<std::ptrdiff_t>(y) * stride;
    guchar* out = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
    for (int x = 0; x < width; ++x) {
      // Blue, green, red bytes become red, green, blue for the pixbuf.
      out[3 * x] = in[3 * x + 2];
      out[3 * x + 1] = in[3 * x + 1];
      out[3 * x + 2] = in[3 * x];
    }
  }
  // The pixbuf borrows rgb's storage with no destroy function; rgb outlives it because the pixbuf
  // is unreferenced before returning.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, width, height,
                                               static_cast<int>(rowBytes), nullptr, nullptr);
  if (pixbuf == nullptr) return FALSE;
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(pixbuf, path, "png", &error, nullptr);
  // The error's detail is dropped; only success or failure is reported.
  g_clear_error(&error);
  g_object_unref(pixbuf);
  return saved ? TRUE : FALSE;
}
