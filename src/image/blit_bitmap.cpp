// The bitmap blits of CKelGraphics: the pixels of a decoded picture copied into the back
// buffer, keyed pixels left out, optionally mixed with a constant alpha:
// new = d + floor((s - d) * alpha / 256) per channel; alpha 255 is the plain copy.
//
// The drawn part of the picture is locked as 24-bit BGR, whatever the picture holds, so the loops
// step three bytes through rows of that layout; a failed lock draws nothing.
#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelGraphics.h>

#include "image/blit_rows_p.h"
#include "image/picture_access_p.h"

namespace {

struct BitmapBlit {
  CKelBitmap* bitmap;
  kel::BlitRect rect;
  bool wholePicture;
  int alpha;
};

void DrawBitmap(const kel::Surface24& surface, const BitmapBlit& blit) {
  Gdiplus::Bitmap* picture = kel::PictureAccess::Picture(*blit.bitmap);
  if (picture == nullptr || blit.alpha == 0) return;
  const INT pictureWidth = static_cast<INT>(picture->GetWidth()), pictureHeight = static_cast<INT>(picture->GetHeight());
  kel::BlitRect rect = blit.rect;
  if (blit.wholePicture) rect = {rect.x, rect.y, 0, 0, pictureWidth, pictureHeight};
  if (!kel::ClipBlit(rect, pictureWidth, pictureHeight, surface.width, surface.height)) return;

  // Only the part that lands on the surface is locked: a picture held in another format is
  // converted for that part alone, so a blit costs what it draws.
  const Gdiplus::Rect part(rect.srcX, rect.srcY, rect.width, rect.height);
  Gdiplus::BitmapData locked;
  if (picture->LockBits(&part, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &locked) != Gdiplus::Ok) return;
  if (locked.Scan0 != nullptr && locked.Width >= static_cast<UINT>(rect.width) &&
      locked.Height >= static_cast<UINT>(rect.height)) {
    const kel::ColorKey key = {blit.bitmap->GetKeyB(), blit.bitmap->GetKeyG(), blit.bitmap->GetKeyR()};
    const kel::BlitRect fromLocked = {rect.x, rect.y, 0, 0, rect.width, rect.height};
    kel::BlitRgbRows(surface, static_cast<const std::uint8_t*>(locked.Scan0), locked.Stride, fromLocked,
                     blit.bitmap->IsColorKey() ? &key : nullptr, blit.alpha);
  }
  picture->UnlockBits(&locked);
}

}  // namespace

void CKelGraphics::Draw(CKelBitmap* bitmap, int x, int y) { Draw(bitmap, x, y, static_cast<unsigned char>(255)); }

void CKelGraphics::Draw(CKelBitmap* bitmap, int x, int y, unsigned char alpha) {
  if (bitmap == nullptr || bitCount != 24 || bits == nullptr) return;
  DrawBitmap({bits, static_cast<std::ptrdiff_t>(stride), width, height}, {bitmap, {x, y, 0, 0, 0, 0}, true, alpha});
}

void CKelGraphics::Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int partWidth, int partHeight) {
  Draw(bitmap, x, y, srcX, srcY, partWidth, partHeight, static_cast<unsigned char>(255));
}

void CKelGraphics::Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int partWidth, int partHeight,
                        unsigned char alpha) {
  if (bitmap == nullptr || bitCount != 24 || bits == nullptr) return;
  DrawBitmap({bits, static_cast<std::ptrdiff_t>(stride), width, height},
             {bitmap, {x, y, srcX, srcY, partWidth, partHeight}, false, alpha});
}
