#pragma once
// CKelBitmap: a picture decoded from an image file, with an optional one-colour key.
// A file that does not load leaves an empty picture (0 x 0). Copies share the picture.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

namespace kel {
struct PictureAccess;
}

/// A picture decoded by GDI+ from an image file (PNG, JPEG, BMP, GIF, TIFF, ICO), with an
/// optional one-colour key whose pixels are left out when it is drawn. Load it after
/// CKelGraphics::GdiInit: a bitmap loaded before is empty. Copies share the picture and its
/// key attributes. Sprites, buttons and surfaces only point to it.
class KEL_API CKelBitmap {
 public:
  /// No picture, no key.
  CKelBitmap();
  /// Loads the file at once; see Init().
  explicit CKelBitmap(const wchar_t* path);
  /// Loads the file and sets the colour key; see Init().
  CKelBitmap(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue);
  /// Shares the other bitmap's picture and key.
  CKelBitmap(const CKelBitmap& other);
  /// Releases the picture and the key attributes if this was their last owner.
  ~CKelBitmap();
  /// Shares the other bitmap's picture and key; lets go of its own.
  CKelBitmap& operator=(const CKelBitmap& other);

  /// Replaces the picture with the file at `path`; the colour key stays. A missing or
  /// undecodable file (or GDI+ not started) gives an empty 0 x 0 picture whose
  /// GetBitmap()->GetLastStatus() tells why; drawing it draws nothing. Sprites that show this
  /// bitmap are drawn anew at the next redraw, as after SetColorKey.
  void Init(const wchar_t* path);
  /// Init(path), then SetColorKey(red, green, blue).
  void Init(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue);
  /// Sets the colour key: pixels of exactly this colour are left out by the blits and by the
  /// GDI+ drawing. Once set, a key can be replaced but not removed.
  void SetColorKey(unsigned char red, unsigned char green, unsigned char blue);

  /// 1 once a colour key has been set.
  int IsColorKey();
  /// The key's red channel (0 without a key).
  unsigned char GetKeyR();
  /// The key's green channel (0 without a key).
  unsigned char GetKeyG();
  /// The key's blue channel (0 without a key).
  unsigned char GetKeyB();
  /// The key packed as 0x00RRGGBB (0 without a key).
  unsigned long GetKeyRGB();
  /// Width in pixels; 0 when nothing is loaded.
  int GetWidth();
  /// Height in pixels; 0 when nothing is loaded.
  int GetHeight();
  /// The GDI+ picture, owned by this object (null before Init()). The caller may change it (a
  /// write through LockBits, SetPixel): each call counts as a change of the picture, so sprites
  /// that show this bitmap are drawn anew at the next redraw.
  Gdiplus::Bitmap* GetBitmap();
  /// The GDI+ attributes that carry the key, owned by this object (null before SetColorKey()).
  Gdiplus::ImageAttributes* GetImageAttributes();

 private:
  Gdiplus::ImageAttributes* imageAttributes;
  Gdiplus::Bitmap* gdiBitmap;
  unsigned char keyR;
  unsigned char keyG;
  unsigned char keyB;
  unsigned int keyRGB;
  int colorKey;
  // Share the two objects among copies; the last one to let go deletes each.
  std::shared_ptr<Gdiplus::ImageAttributes> attributesOwner;
  std::shared_ptr<Gdiplus::Bitmap> bitmapOwner;
  // Changes of the picture or its key (Init, SetColorKey, assignment, GetBitmap), which a
  // redraw compares with those it drew; it wraps.
  unsigned int edits = 0;
  friend struct kel::PictureAccess;
};
