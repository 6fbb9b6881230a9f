// Graphics: pictures at a point, scaled into a rectangle, from a source rectangle, keyed.
#include <kelimage/platform/gdiplus.h>

#include <algorithm>
#include <cmath>

#include "graphics_target_p.h"
#include "render_picture_p.h"

namespace Gdiplus {
namespace {

// The target is a 96-dpi device. The physical size is rounded to whole pixels, so that a
// picture of 96 dpi give or take a rounding in its file is copied pixel for pixel.
REAL PixelsAt96Dpi(UINT pixels, REAL dpi) { return REAL(std::max(1.0, std::round(double(pixels) * 96.0 / dpi))); }

}  // namespace

// At a point the picture is drawn at its physical size: pixels / dpi inches on the device.
Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (image == nullptr) return SetStatus(InvalidParameter);
  const REAL w = REAL(image->GetWidth()), h = REAL(image->GetHeight());
  const REAL width = PixelsAt96Dpi(image->GetWidth(), image->GetHorizontalResolution());
  const REAL height = PixelsAt96Dpi(image->GetHeight(), image->GetVerticalResolution());
  return DrawImage(image, RectF(REAL(x), REAL(y), width, height), 0, 0, w, h, UnitPixel);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return DrawImage(image, Rect(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Rect& destRect) {
  if (image == nullptr) return SetStatus(InvalidParameter);
  return DrawImage(image, destRect, 0, 0, INT(image->GetWidth()), INT(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback,
                           VOID* callbackData) {
  const RectF dest(REAL(destRect.X), REAL(destRect.Y), REAL(destRect.Width), REAL(destRect.Height));
  return DrawImage(image, dest, REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes,
                   callback, callbackData);
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback,
                           VOID* callbackData) {
  if (Usable() != Ok) return initStatus_;
  Bitmap* bitmap = dynamic_cast<Bitmap*>(image);
  if (bitmap == nullptr) return SetStatus(InvalidParameter);
  if (srcUnit != UnitPixel) return SetStatus(NotImplemented);
  if (callback != nullptr && callback(callbackData)) return SetStatus(Aborted);
  kelplat::ColorKeyRange key;
  if (imageAttributes != nullptr && imageAttributes->keyEnabled_) {
    key.enabled = true;
    key.low = imageAttributes->keyLow_;
    key.high = imageAttributes->keyHigh_;
  }
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  kelplat::PixelBox drawn;
  const Status status =
      kelplat::DrawPicture(scope.Target(), bitmap, destRect, RectF(srcx, srcy, srcwidth, srcheight), key, &drawn);
  scope.Drawn(drawn);
  return SetStatus(status);
}

}  // namespace Gdiplus
