// The TGA blits of CKelGraphics: each picture pixel mixed into the back buffer by its own
// alpha (255 copies, 0 leaves the surface), optionally faded by a constant alpha c, the
// effective alpha being floor(alpha * c / 256). A picture without pixels (never loaded, or a
// later load failed and left its old size) draws nothing.
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelTga.h>

#include "image/blit_rows_p.h"
#include "image/picture_access_p.h"

void CKelGraphics::Draw(CKelTga* tga, int x, int y) {
  if (tga == nullptr) return;
  Draw(tga, x, y, 0, 0, static_cast<int>(tga->GetWidth()), static_cast<int>(tga->GetHeight()), 255);
}

void CKelGraphics::Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int partWidth, int partHeight) {
  Draw(tga, x, y, srcX, srcY, partWidth, partHeight, 255);
}

void CKelGraphics::Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int partWidth, int partHeight,
                        unsigned char alpha) {
  if (tga == nullptr || kel::PictureAccess::Pixels(*tga) == nullptr || bitCount != 24 || bits == nullptr) return;
  kel::BlitRect rect = {x, y, srcX, srcY, partWidth, partHeight};
  if (!kel::ClipBlit(rect, tga->GetWidth(), tga->GetHeight(), width, height)) return;
  const kel::Surface24 surface = {bits, static_cast<std::ptrdiff_t>(stride), width, height};
  kel::BlitBgraRows(surface, reinterpret_cast<const std::uint8_t*>(kel::PictureAccess::Pixels(*tga)), static_cast<int>(tga->GetWidth()),
                    rect, alpha);
}
