/*
 * Decides whether gdk-pixbuf's loader for a format counts as one the platform decodes, by its
 * exact name, and reads the resolution a decoded pixbuf states from its x-dpi and y-dpi options.
 */
#include "picture_formats_p.h"

#include <cstdlib>
#include <cstring>

namespace kelplat {

bool PlatformDecodes(GdkPixbufFormat* format) {
  if (format == nullptr) return false;
  static const char* const kDecoded[] = {"bmp", "gif", "jpeg", "png", "tiff", "ico"};
  gchar* name = gdk_pixbuf_format_get_name(format);
  bool decoded = false;
  // A null name matches nothing; the name is a fresh copy, freed with g_free.
  for (const char* known : kDecoded) decoded = decoded || (name != nullptr && std::strcmp(name, known) == 0);
  g_free(name);
  return decoded;
}

namespace {

REAL DpiOption(GdkPixbuf* pixbuf, const char* key) {
  const gchar* text = gdk_pixbuf_get_option(pixbuf, key);
  if (text == nullptr) return 96.0f;
  const double dpi = std::strtod(text, nullptr);
  // Non-numeric text parses as 0 and NaN fails both bounds, so either falls back to 96; "300"
  // gives 300.
  return dpi >= 1.0 && dpi <= 1e6 ? static_cast<REAL>(dpi) : 96.0f;
}

}  // namespace

// Each axis falls back to 96 on its own.
void ResolutionOf(GdkPixbuf* pixbuf, REAL* dpiX, REAL* dpiY) {
  *dpiX = DpiOption(pixbuf, "x-dpi");
  *dpiY = DpiOption(pixbuf, "y-dpi");
}

}  // namespace kelplat
