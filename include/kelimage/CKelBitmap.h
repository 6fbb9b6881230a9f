#pragma once
// CKelBitmap: a picture decoded from an image file, with an optional one-colour key.
// A file that does not load leaves an empty picture (0 x 0). Copies share the picture.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

class KEL_API CKelBitmap {
 public:
  CKelBitmap();
  explicit CKelBitmap(const wchar_t* path);
  CKelBitmap(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue);
  CKelBitmap(const CKelBitmap& other);
  ~CKelBitmap();
  CKelBitmap& operator=(const CKelBitmap& other);

  void Init(const wchar_t* path);
  void Init(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue);
  void SetColorKey(unsigned char red, unsigned char green, unsigned char blue);

  int IsColorKey();
  unsigned char GetKeyR();
  unsigned char GetKeyG();
  unsigned char GetKeyB();
  unsigned long GetKeyRGB();
  int GetWidth();
  int GetHeight();
  Gdiplus::Bitmap* GetBitmap();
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
};
