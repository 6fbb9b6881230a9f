// PNG and JPEG test pictures through gdk-pixbuf, and the environment through setenv.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdlib>
#include <stdexcept>

#include "support/image_files.h"

namespace keltest {
namespace {

// Copies tightly packed top-down samples into the pixbuf row by row, then saves it with the named
// gdk-pixbuf type.
void SavePixbuf(const std::string& path, const char* type, int width, int height, bool hasAlpha,
                const std::vector<std::uint8_t>& topDown) {
  const int channels = hasAlpha ? 4 : 3;
  // 8 bits per sample with 3 or 4 channels; a null result means the pixbuf could not be made.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, hasAlpha, 8, width, height);
  if (pixbuf == nullptr) throw std::runtime_error("gdk_pixbuf_new failed");
  // A pixbuf row can be longer than width * channels, so each destination row starts at y *
  // rowstride.
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * channels; ++i) {
      pixels[y * rowstride + i] = topDown[static_cast<size_t>(y * width * channels + i)];
    }
  }
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, nullptr);
  // The pixbuf is released before any throw, so it is freed whether or not the save worked.
  g_object_unref(pixbuf);
  if (!saved) {
    // The message is copied out before g_error_free releases the GError.
    std::string message = error != nullptr ? error->message : "unknown";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("cannot write " + path + ": " + message);
  }
}

}  // namespace

void WritePng(const std::string& path, int width, int height, bool hasAlpha, const std::vector<std::uint8_t>& rgbaTopDown) {
  SavePixbuf(path, "png", width, height, hasAlpha, rgbaTopDown);
}

void WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbTopDown) {
  // JPEG is always written with 3 channels and no alpha.
  SavePixbuf(path, "jpeg", width, height, false, rgbTopDown);
}

// With overwrite false, setenv is passed 0 and leaves an existing value in place.
void SetEnvironment(const char* name, const char* value, bool overwrite) { setenv(name, value, overwrite ? 1 : 0); }

}  // namespace keltest
