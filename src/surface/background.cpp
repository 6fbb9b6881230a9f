// CKelGraphics: the background picture. SetBackBitmap copies a picture's rows into the
// background buffer; DrawBack copies the whole background into the back buffer.
#include <algorithm>
#include <cstring>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelGraphics.h>

#include "image/picture_access_p.h"

// The picture is locked as 24bppRGB whatever it was decoded as, so each locked row holds
// three bytes a pixel like the background; only the part that fits the surface is copied
// (the top-left min(W, width) x min(H, height) block), the rest of the background stays.
void CKelGraphics::SetBackBitmap(CKelBitmap* image) {
  if (bitCount != 24 || backBuffer == nullptr || image == nullptr) return;
  Gdiplus::Bitmap* bitmap = kel::PictureAccess::Picture(*image);
  if (bitmap == nullptr) return;
  const int pictureWidth = static_cast<int>(bitmap->GetWidth());
  const int pictureHeight = static_cast<int>(bitmap->GetHeight());
  const int columns = std::min(pictureWidth, width);
  const int rows = std::min(pictureHeight, height);
  if (columns <= 0 || rows <= 0) return;
  using namespace Gdiplus;  // the pixel-format names are global macros on some platforms
  const Gdiplus::Rect area(0, 0, columns, rows);
  Gdiplus::BitmapData data;
  if (bitmap->LockBits(&area, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data) != Gdiplus::Ok) return;
  const unsigned char* source = static_cast<const unsigned char*>(data.Scan0);
  for (int row = 0; row < rows; ++row) {
    std::memcpy(backBuffer + static_cast<std::size_t>(row) * stride,
                source + static_cast<std::ptrdiff_t>(row) * data.Stride, static_cast<std::size_t>(columns) * 3);
  }
  bitmap->UnlockBits(&data);
}

// One block of height x stride bytes, the row padding included.
void CKelGraphics::DrawBack() {
  if (bits == nullptr || backBuffer == nullptr || height <= 0) return;
  std::memcpy(bits, backBuffer, static_cast<std::size_t>(height) * stride);
}
