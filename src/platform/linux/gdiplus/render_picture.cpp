#include "render_picture_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelplat {
using namespace Gdiplus;

bool ColorKeyRange::Contains(const BYTE* bgr) const {
  return enabled && bgr[2] >= low.GetR() && bgr[2] <= high.GetR() && bgr[1] >= low.GetG() && bgr[1] <= high.GetG() &&
         bgr[0] >= low.GetB() && bgr[0] <= high.GetB();
}

namespace {

// The whole source pixels that the source rectangle touches, within the picture.
bool SourceRegion(Bitmap* bitmap, const RectF& source, Rect* region) {
  const double w = bitmap->GetWidth(), h = bitmap->GetHeight();
  const double left = std::max(0.0, std::floor(double(source.X)));
  const double top = std::max(0.0, std::floor(double(source.Y)));
  const double right = std::min(w, std::ceil(double(source.X) + source.Width));
  const double bottom = std::min(h, std::ceil(double(source.Y) + source.Height));
  if (!(right > left && bottom > top)) return false;
  *region = Rect(int(left), int(top), int(right - left), int(bottom - top));
  return true;
}

// The region as premultiplied ARGB (cairo's and pixman's a8r8g8b8), keyed pixels transparent.
cairo_surface_t* PremultipliedCopy(Bitmap* bitmap, const Rect& region, const ColorKeyRange& key, Status* status) {
  BitmapData data;
  *status = bitmap->LockBits(&region, ImageLockModeRead, PixelFormat32bppPARGB, &data);
  if (*status != Ok) return nullptr;
  // The key is compared on straight colours, so look at the picture's own pixels for it.
  BitmapData own;
  const bool keyed = key.enabled;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.Width, region.Height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    bitmap->UnlockBits(&data);
    cairo_surface_destroy(surface);
    *status = OutOfMemory;
    return nullptr;
  }
  unsigned char* out = cairo_image_surface_get_data(surface);
  const int outStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < region.Height; ++y) {
    std::memcpy(out + std::size_t(y) * outStride, static_cast<BYTE*>(data.Scan0) + std::size_t(y) * data.Stride,
                std::size_t(region.Width) * 4);
  }
  bitmap->UnlockBits(&data);
  if (keyed && bitmap->LockBits(&region, ImageLockModeRead, PixelFormat32bppARGB, &own) == Ok) {
    for (int y = 0; y < region.Height; ++y) {
      const BYTE* in = static_cast<BYTE*>(own.Scan0) + std::size_t(y) * own.Stride;
      std::uint32_t* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * outStride);
      for (int x = 0; x < region.Width; ++x) {
        if (key.Contains(in + 4 * x)) row[x] = 0;
      }
    }
    bitmap->UnlockBits(&own);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

bool IsWhole(double v) { return std::floor(v) == v && std::fabs(v) < 1e9; }

PixelBox CopyUnscaled(const PixelTarget& target, cairo_surface_t* picture, const Rect& region, const RectF& dest,
                      const RectF& source) {
  const int dx = int(dest.X), dy = int(dest.Y);
  const PixelBox box = BoxOnTarget(target, dx, dy, double(dx) + dest.Width, double(dy) + dest.Height);
  pixman_image_t* src = pixman_image_create_bits_no_clear(
      PIXMAN_a8r8g8b8, region.Width, region.Height,
      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture)), cairo_image_surface_get_stride(picture));
  if (src == nullptr) return PixelBox();
  CompositeOver(target, src, int(source.X) - region.X - dx, int(source.Y) - region.Y - dy, nullptr, box);
  pixman_image_unref(src);
  return box;
}

// The destination's pixels (centres inside it); a negative width or height mirrors.
PixelBox DestinationBox(const PixelTarget& target, const RectF& dest) {
  const double x0 = std::min(double(dest.X), double(dest.X) + dest.Width);
  const double y0 = std::min(double(dest.Y), double(dest.Y) + dest.Height);
  return BoxOnTarget(target, x0, y0, x0 + std::fabs(dest.Width), y0 + std::fabs(dest.Height));
}

PixelBox DrawScaled(const PixelTarget& target, cairo_surface_t* picture, const Rect& region, const RectF& dest,
                    const RectF& source, Bitmap* bitmap) {
  const PixelBox box = DestinationBox(target, dest);
  if (box.Empty()) return box;
  // A transformation that is not finite or not invertible (a NaN source origin, a zero
  // scale) leaves cairo's context in an error state in which it loses the objects made for
  // the paint; such a draw shows nothing anyway.
  const double scaleX = double(dest.Width) / source.Width, scaleY = double(dest.Height) / source.Height;
  const double shiftX = region.X - double(source.X), shiftY = region.Y - double(source.Y);
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX == 0 || scaleY == 0 || !std::isfinite(shiftX) ||
      !std::isfinite(shiftY))
    return PixelBox();
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width(), box.Height());
  cairo_t* cr = cairo_create(canvas);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -box.x0, -box.y0);
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  cairo_clip(cr);
  cairo_translate(cr, dest.X, dest.Y);
  cairo_scale(cr, scaleX, scaleY);
  cairo_translate(cr, shiftX, shiftY);
  // Where the source rectangle reaches past the picture nothing is drawn, at every scale as
  // at 1:1 (the platform's clamp leaves the outside transparent). Inside, the edge pixels are
  // padded outwards so that the picture keeps solid borders when it is stretched.
  cairo_rectangle(cr, -region.X, -region.Y, double(bitmap->GetWidth()), double(bitmap->GetHeight()));
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(canvas);
  PixelBox drawn;
  if (cairo_surface_status(canvas) == CAIRO_STATUS_SUCCESS) {
    pixman_image_t* src = pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, box.Width(), box.Height(),
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas)), cairo_image_surface_get_stride(canvas));
    if (src != nullptr) {
      CompositeOver(target, src, -box.x0, -box.y0, nullptr, box);
      pixman_image_unref(src);
      drawn = box;
    }
  }
  cairo_surface_destroy(canvas);
  return drawn;
}

}  // namespace

Status DrawPicture(const PixelTarget& target, Bitmap* bitmap, const RectF& dest, const RectF& source,
                   const ColorKeyRange& key, PixelBox* drawn) {
  *drawn = PixelBox();
  if (bitmap == nullptr) return InvalidParameter;
  if (!(source.Width > 0 && source.Height > 0 && std::isfinite(dest.X) && std::isfinite(dest.Y) &&
        std::isfinite(dest.Width) && std::isfinite(dest.Height))) {
    return InvalidParameter;
  }
  if (dest.Width == 0 || dest.Height == 0) return Ok;
  Rect region;
  if (!SourceRegion(bitmap, source, &region)) return bitmap->GetWidth() == 0 ? InvalidParameter : Ok;
  Status status = Ok;
  cairo_surface_t* picture = PremultipliedCopy(bitmap, region, key, &status);
  if (picture == nullptr) return status;
  const bool unscaled = dest.Width > 0 && dest.Height > 0 && dest.Width == source.Width && dest.Height == source.Height && IsWhole(dest.X) &&
                        IsWhole(dest.Y) && IsWhole(source.X) && IsWhole(source.Y);
  *drawn = unscaled ? CopyUnscaled(target, picture, region, dest, source)
                    : DrawScaled(target, picture, region, dest, source, bitmap);
  cairo_surface_destroy(picture);
  return Ok;
}

}  // namespace kelplat
