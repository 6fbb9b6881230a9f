#pragma once
// kel::PictureAccess: the library's own reads of a picture. The public accessors that hand out
// the pixels (CKelTga::GetBuffer, CKelBitmap::GetBitmap) count as changes, since the host may
// write through them; the library only reads, so it goes through here and changes nothing.
#include <cstdint>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelTga.h>

namespace kel {

struct PictureAccess {
  static const std::uint32_t* Pixels(const CKelTga& tga) { return tga.buffer; }
  static Gdiplus::Bitmap* Picture(const CKelBitmap& bitmap) { return bitmap.gdiBitmap; }
  // Advances whenever the picture may have changed; a redraw compares it with the one it drew.
  static std::uint32_t Edits(const CKelTga& tga) { return tga.edits; }
  static std::uint32_t Edits(const CKelBitmap& bitmap) { return bitmap.edits; }
  static void Edited(CKelTga& tga) { ++tga.edits; }
  static void Edited(CKelBitmap& bitmap) { ++bitmap.edits; }
};

}  // namespace kel
