#pragma once
// CKelSprite: one item of a surface's scene: a TGA picture, a bitmap, a pen shape, a colour
// fill, a hatch fill or a text. It points to its resource without owning it; it owns only the
// solid brush of its text.
#include <string>

#include <kelimage/CKelSpriteRect.h>
#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

class CKelTga;
class CKelBitmap;
class CKelPen;
class CKelBrush;
class CKelColor;
class CKelFont;
class KelSpriteRecord;

class KEL_API CKelSprite : public CKelSpriteRect {
 public:
  // Wide characters in the text buffer, terminating zero included.
  static constexpr int kStringCapacity = 1024;

  CKelSprite();
  CKelSprite(const CKelSprite& other);
  ~CKelSprite();
  CKelSprite& operator=(const CKelSprite& other);

  void Init(CKelTga* tga);
  void Init(CKelBitmap* bitmap);
  void Init(CKelPen* pen, int box);
  void Init(CKelColor* color);
  void Init(CKelBrush* brush);
  void Init(CKelFont* font, char* text, Gdiplus::Color& color, Gdiplus::StringAlignment alignment);

  void SetRect(int x, int y, int width, int height, int srcX, int srcY, unsigned char alpha);
  void SetRect(int x, int y, unsigned char alpha);

  CKelTga* GetTga();
  CKelBitmap* GetBitmap();
  CKelPen* GetPen();
  CKelColor* GetColor();
  CKelBrush* GetBrush();
  CKelFont* GetFont();
  int GetBox();
  int GetPenX();
  int GetPenY();
  int GetPenWidth();
  int GetPenHeight();
  wchar_t* GetString();
  wchar_t* GetStringW();
  const char* GetStringA();
  Gdiplus::SolidBrush* GetSolidBrush();
  Gdiplus::StringAlignment GetStringAlignment();
  unsigned char GetAlpha();
  void SetUpdate(int update);
  int GetUpdate();
  void SetSort(int sort);
  int GetSort();

 private:
  // The surfaces that list this sprite keep a private record with it (which lists hold it, a
  // version of its look), made when a surface first lists the sprite and released, after taking
  // the sprite off every list, by the destructor.
  friend class KelSpriteRecord;

  void BecomeResource();
  void FinishResource();
  void ClearShape();
  void SetText(const char* text);
  void KeepTextRestyled(Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  int NaturalWidth();
  int NaturalHeight();

  // The fields that the scene pass reads for every sprite come first, so that they share the
  // first cache lines; the text buffers follow.
  CKelTga* tga;
  CKelBitmap* bitmap;
  CKelPen* pen;
  int box;
  int penX;
  int penY;
  int penWidth;
  int penHeight;
  CKelBrush* brush;
  CKelColor* color;
  CKelFont* font;
  Gdiplus::SolidBrush* solidBrush;
  Gdiplus::StringAlignment stringAlignment;
  unsigned char alpha;
  int update;
  int sort;
  // Colour of solidBrush, so that a copy can make its own brush of the same colour.
  Gdiplus::ARGB brushArgb;
  KelSpriteRecord* record;
  std::string stringA;
  wchar_t stringW[kStringCapacity];
};
