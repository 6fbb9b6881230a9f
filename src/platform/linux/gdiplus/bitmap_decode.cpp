// Bitmap from a file, decoded by gdk-pixbuf. Opaque pictures are kept as 24bppRGB, pictures
// with an alpha channel as 32bppARGB (straight alpha), rows padded to 4 bytes.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <kelimage/platform/gdiplus.h>

#include "header_sanity_p.h"
#include "picture_formats_p.h"
#include "wide_text_p.h"

namespace Gdiplus {
namespace {

Status StatusOfError(const GError* error) {
  if (error != nullptr && error->domain == G_FILE_ERROR) {
    return error->code == G_FILE_ERROR_NOENT ? InvalidParameter : AccessDenied;
  }
  if (error != nullptr && error->domain == GDK_PIXBUF_ERROR && error->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY) {
    return OutOfMemory;
  }
  return UnknownImageFormat;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Some loaders (TIFF) hand out an alpha channel for every picture; one that is opaque
// everywhere is kept as an opaque picture.
bool HasTranslucentPixel(GdkPixbuf* pixbuf) {
  if (!gdk_pixbuf_get_has_alpha(pixbuf) || gdk_pixbuf_get_n_channels(pixbuf) != 4) return false;
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < height; ++y) {
    const guchar* row = pixels + static_cast<std::size_t>(y) * rowstride;
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] != 255) return true;
    }
  }
  return false;
}

// Pixbuf rows are R, G, B[, A]; ours are B, G, R[, A].
void CopyPixbufRows(GdkPixbuf* pixbuf, BYTE* pixels, INT stride, bool alpha) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int outStep = alpha ? 4 : 3;
  for (int y = 0; y < height; ++y) {
    const guchar* in = src + static_cast<std::size_t>(y) * rowstride;
    BYTE* out = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, in += channels, out += outStep) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      if (outStep == 4) out[3] = in[3];
    }
  }
}

// Cairo's image surfaces, through which pictures are drawn, end at 32767 pixels a side; a
// header that promises more is refused before the decoder allocates and fills it. The total is
// bounded too (64 Mpx, 256 MiB as 32-bit pixels), so that a few bytes of file cannot make the
// decoder and our copy of its pixels claim gigabytes.
constexpr int kLargestSide = 32767;
constexpr long long kLargestPixelCount = 1LL << 26;

bool FitsTheBackend(int width, int height) {
  return width <= kLargestSide && height <= kLargestSide &&
         static_cast<long long>(width) * height <= kLargestPixelCount;
}

// The size is read from the file's header before anything is decoded. Every format the
// decoders know tells it there; a file whose header does not is refused, since its decoder
// would otherwise size its buffers from whatever bytes it finds.
Status CheckHeader(const std::string& path) {
  int width = 0, height = 0;
  GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &width, &height);
  if (!kelplat::PlatformDecodes(format) || width <= 0 || height <= 0) return UnknownImageFormat;
  return FitsTheBackend(width, height) ? Ok : OutOfMemory;
}

}  // namespace

Bitmap::Bitmap(const WCHAR* filename, BOOL /*useEmbeddedColorManagement*/) {
  if (!GdiplusIsStarted()) {
    SetStatus(GdiplusNotInitialized);
    return;
  }
  SetStatus(Decode(filename));
}

Status Bitmap::Decode(const WCHAR* filename) {
  if (filename == nullptr) return InvalidParameter;
  const std::string path = kelplat::WideToUtf8(filename);
  // The platform answers a missing file with InvalidParameter, not FileNotFound.
  if (!IsRegularFile(path)) return InvalidParameter;
  if (const Status sane = kelplat::CheckHeaderSanity(path, kLargestPixelCount); sane != Ok) return sane;
  if (const Status header = CheckHeader(path); header != Ok) return header;
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (pixbuf == nullptr) {
    Status status = StatusOfError(error);
    g_clear_error(&error);
    return status;
  }
  // Some loaders (GIF on a truncated file) hand out a picture and an error together.
  g_clear_error(&error);
  if (!FitsTheBackend(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf))) {
    g_object_unref(pixbuf);
    return OutOfMemory;
  }
  const bool alpha = HasTranslucentPixel(pixbuf);
  Status status = Allocate(static_cast<UINT>(gdk_pixbuf_get_width(pixbuf)),
                           static_cast<UINT>(gdk_pixbuf_get_height(pixbuf)),
                           alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
  if (status == Ok) CopyPixbufRows(pixbuf, pixels_, stride_, alpha);
  if (status == Ok) kelplat::ResolutionOf(pixbuf, &dpiX_, &dpiY_);
  g_object_unref(pixbuf);
  return status;
}

}  // namespace Gdiplus
