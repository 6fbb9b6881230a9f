#pragma once
// Which files the platform's picture loader reads, and what resolution a decoded file states.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace kelplat {

// BMP, GIF, JPEG, PNG, TIFF and ICO: the raster formats the platform's loader decodes. Other
// formats gdk-pixbuf knows (TGA, XPM, PNM, WebP...) are refused like an unknown file.
bool PlatformDecodes(GdkPixbufFormat* format);

// The dots per inch a decoded file states, 96 where it states none (or nonsense).
void ResolutionOf(GdkPixbuf* pixbuf, REAL* dpiX, REAL* dpiY);

}  // namespace kelplat
