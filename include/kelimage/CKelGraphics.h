#pragma once
// CKelGraphics: the drawing surface. It owns a 24-bit back buffer (the pixel array of a DIB
// section: bytes blue, green, red; rows top-down; stride width x 3 rounded up to 4), a
// background buffer of the same layout, the memory DC and GDI+ drawing object through which
// GDI+ draws into the back buffer, the scene's sprite list and its dirty-rectangle list.
//
// Copies share the platform objects and buffers; each is released exactly once, by the last
// surface that refers to it. The sprites, fonts and paint contexts it is handed belong to the host.
#include <memory>
#include <vector>

#include <kelimage/CKelZang.h>
#include <kelimage/KelExport.h>
#include <kelimage/platform/afxwin.h>
#include <kelimage/platform/gdiplus.h>

class CKelBitmap;
class CKelTga;
class CKelFont;
class CKelPen;
class CKelBrush;
class CKelSprite;
class CKelButton;
namespace kel {
class SceneBook;
}

class KEL_API CKelGraphics {
 public:
  // Drawing surface (module frame, sizing, colour fill, binding, presentation).
  CKelGraphics();
  explicit CKelGraphics(HDC hdc);
  CKelGraphics(const CKelGraphics& other);
  CKelGraphics& operator=(const CKelGraphics& other);
  ~CKelGraphics();

  void GdiInit();
  bool Init(int width, int height);
  void FillRectangle(int x, int y, int width, int height, unsigned char red, unsigned char green, unsigned char blue);
  void InitGraphics(HDC hdc);
  void InitGraphics(CPaintDC* paintDC);
  void DeleteGraphics();
  void DrawDC();
  unsigned long GetWidth();
  unsigned long GetHeight();
  HBITMAP GetBitmap();
  CDC* GetMemDC();
  Gdiplus::Graphics* GetGraphics();
  void SetNowFont(CKelFont* font);

  // Drawing through GDI+: scaled images, text, lines, outlines, hatch fills.
  void DrawImage(CKelBitmap* image, int x, int y);
  void DrawImage(CKelBitmap* image, int x, int y, int width, int height);
  void DrawImage(CKelBitmap* image, const Gdiplus::Rect& dest);
  void DrawImage(CKelBitmap* image, const Gdiplus::RectF& dest, const Gdiplus::RectF& source);
  void Draw(const wchar_t* text, int x, int y, CKelFont* font, Gdiplus::SolidBrush* brush);
  void Draw(const wchar_t* text, int x, int y, int width, int height, CKelFont* font, Gdiplus::SolidBrush* brush,
            Gdiplus::StringAlignment alignment);
  void DrawLine(CKelPen* pen, int x1, int y1, int x2, int y2);
  void DrawRectangle(CKelPen* pen, int x, int y, int width, int height);
  void FillRectangle(CKelBrush* brush, int x, int y, int width, int height);

  // Background picture.
  void SetBackBitmap(CKelBitmap* image);
  void DrawBack();

  // Bitmap blits: clipped copies into the back buffer, colour key and constant alpha.
  void Draw(CKelBitmap* bitmap, int x, int y);
  void Draw(CKelBitmap* bitmap, int x, int y, unsigned char alpha);
  void Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int width, int height);
  void Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int width, int height, unsigned char alpha);

  // TGA blits: per-pixel alpha, optionally faded by a constant alpha.
  void Draw(CKelTga* tga, int x, int y);
  void Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int width, int height);
  void Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int width, int height, unsigned char alpha);

  // Sprite list: one frame is InitSprite, AddSprite bottom to top, DrawSprite.
  void AddSprite(CKelSprite* sprite);
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, int srcX, int srcY, unsigned char alpha);
  void AddSprite(CKelSprite* sprite, int x, int y, unsigned char alpha);
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, char* text, Gdiplus::Color& color,
                 Gdiplus::StringAlignment alignment);
  void AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int width, int height, char* text,
                 Gdiplus::Color& color, Gdiplus::Color& shadowColor, Gdiplus::StringAlignment alignment);
  void AddSprite(CKelButton* button);
  void InitSprite();
  void ClearSprite();

  // Scene redraw: repaints what changed and presents it.
  void DrawSprite();

  // The scene's sprites in drawing order, and this frame's dirty rectangles. Hosts read them
  // (an overlay of the dirty region, say); only the surface's operations change them.
  std::vector<CKelSprite*> spriteList;
  CKelZang zangList;

 private:
  ULONG_PTR gdiplusToken;
  Gdiplus::Graphics* graphics;
  HBITMAP dibSection;
  CDC* memDC;
  CPaintDC* paintDC;
  unsigned char* bits;
  unsigned char* backBuffer;
  BITMAPINFO* bitmapInfo;
  unsigned int stride;
  int width;
  int height;
  int bitCount;
  int sortCounter;
  CKelFont* nowFont;

  // Shared owners of what the raw members above point to: copies share them, and the last
  // surface that lets go releases each object once. Declared so that they are destroyed in the
  // order graphics, memory DC, header, background buffer, bitmap section.
  std::shared_ptr<HBITMAP__> sectionOwner;
  std::shared_ptr<unsigned char> backBufferOwner;
  std::shared_ptr<BITMAPINFO> bitmapInfoOwner;
  std::shared_ptr<CDC> memDCOwner;
  std::shared_ptr<Gdiplus::Graphics> graphicsOwner;

  // The scene's private bookkeeping and working memory (src/sprite): made at the first sprite
  // operation, owned by this surface alone (a copy gets its own, knowing what was drawn) and
  // released with it. Declared after spriteList, which an assignment must have copied first.
  class SceneHandle {
   public:
    explicit SceneHandle(std::vector<CKelSprite*>* list);
    SceneHandle(const SceneHandle&) = delete;
    SceneHandle& operator=(const SceneHandle& other);
    ~SceneHandle();
    kel::SceneBook& Book();

   private:
    std::vector<CKelSprite*>* list;
    kel::SceneBook* book;
  };
  SceneHandle scene;

  void ReleaseSized();
  void ReleaseGraphicsObject();
};
