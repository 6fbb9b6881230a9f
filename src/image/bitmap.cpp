// CKelBitmap: a picture decoded from a file and an optional one-colour key. Copies share the
// picture and the key's attributes; the last owner deletes each.
#include <new>

#include <kelimage/CKelBitmap.h>

#include "surface/diagnostics_p.h"

CKelBitmap::CKelBitmap()
    : imageAttributes(nullptr), gdiBitmap(nullptr), keyR(0), keyG(0), keyB(0), keyRGB(0), colorKey(0) {}

CKelBitmap::CKelBitmap(const wchar_t* path) : CKelBitmap() { Init(path); }

CKelBitmap::CKelBitmap(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue)
    : CKelBitmap() {
  Init(path, red, green, blue);
}

CKelBitmap::CKelBitmap(const CKelBitmap& other) = default;

// The attributes go before the picture.
CKelBitmap::~CKelBitmap() {
  attributesOwner.reset();
  imageAttributes = nullptr;
  bitmapOwner.reset();
  gdiBitmap = nullptr;
}

// Member-wise (the seven members and the two shared owners), counting a change of its own.
CKelBitmap& CKelBitmap::operator=(const CKelBitmap& other) {
  imageAttributes = other.imageAttributes;
  gdiBitmap = other.gdiBitmap;
  keyR = other.keyR;
  keyG = other.keyG;
  keyB = other.keyB;
  keyRGB = other.keyRGB;
  colorKey = other.colorKey;
  attributesOwner = other.attributesOwner;
  bitmapOwner = other.bitmapOwner;
  ++edits;
  return *this;
}

// The old picture goes first, so a file that fails to load leaves an empty picture; the
// key is kept.
void CKelBitmap::Init(const wchar_t* path) {
  ++edits;
  bitmapOwner.reset();
  gdiBitmap = kel::MakeLogged([path] { return new Gdiplus::Bitmap(path, FALSE); },
                              [path](Gdiplus::Status status) { kel::LogPictureNotLoaded(path, status); });
  if (gdiBitmap != nullptr) bitmapOwner.reset(gdiBitmap);
}

void CKelBitmap::Init(const wchar_t* path, unsigned char red, unsigned char green, unsigned char blue) {
  Init(path);
  SetColorKey(red, green, blue);
}

// A one-colour key range: low and high are both the opaque key colour.
void CKelBitmap::SetColorKey(unsigned char red, unsigned char green, unsigned char blue) {
  ++edits;
  attributesOwner.reset();
  imageAttributes = kel::MakeLogged([] { return new Gdiplus::ImageAttributes(); },
                                    [](Gdiplus::Status status) { kel::LogIfNotStarted("ImageAttributes", status); });
  if (imageAttributes != nullptr) {
    attributesOwner.reset(imageAttributes);
    const Gdiplus::Color key(255, red, green, blue);
    imageAttributes->SetColorKey(key, key, Gdiplus::ColorAdjustTypeDefault);
  }
  keyRGB = (static_cast<unsigned int>(red) << 16) | (static_cast<unsigned int>(green) << 8) | blue;
  keyR = red;
  keyG = green;
  keyB = blue;
  colorKey = 1;
}

int CKelBitmap::IsColorKey() { return colorKey; }
unsigned char CKelBitmap::GetKeyR() { return keyR; }
unsigned char CKelBitmap::GetKeyG() { return keyG; }
unsigned char CKelBitmap::GetKeyB() { return keyB; }
unsigned long CKelBitmap::GetKeyRGB() { return keyRGB; }

// 0 for a picture that did not load, and for a bitmap never initialised.
int CKelBitmap::GetWidth() { return gdiBitmap != nullptr ? static_cast<int>(gdiBitmap->GetWidth()) : 0; }
int CKelBitmap::GetHeight() { return gdiBitmap != nullptr ? static_cast<int>(gdiBitmap->GetHeight()) : 0; }

// The host may write through the picture handed out: a change, as far as a redraw can tell.
Gdiplus::Bitmap* CKelBitmap::GetBitmap() {
  ++edits;
  return gdiBitmap;
}
Gdiplus::ImageAttributes* CKelBitmap::GetImageAttributes() { return imageAttributes; }
