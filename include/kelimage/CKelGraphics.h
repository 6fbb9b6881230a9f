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
#include <kelimage/KelObserved.h>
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

/// The drawing surface: a 24-bit back buffer that is presented to a window in dirty blocks,
/// the library's blits into it, GDI+ drawing through it, a background buffer and a sprite
/// scene that is repainted only where something changed. Call GdiInit() once before any
/// picture, pen, brush or font is made, then Init() to size it. Each frame: InitGraphics with
/// the paint context, InitSprite(), AddSprite() bottom to top, DrawSprite().
///
/// The surface owns its buffers, bitmap section, memory DC and GDI+ drawing object; copies
/// share them and the last one releases each. Sprites, pictures, fonts and paint contexts it is
/// handed belong to the host and must outlive their use.
class KEL_API CKelGraphics {
 public:
  // Drawing surface (module frame, sizing, colour fill, binding, presentation).
  /// An empty surface: 0 x 0, no buffers, nothing bound.
  CKelGraphics();
  /// An empty surface whose GDI+ drawing goes straight to `hdc`; see InitGraphics(HDC).
  explicit CKelGraphics(HDC hdc);
  /// Shares the other surface's buffers and platform objects; the sprite list and the dirty
  /// list are copied (the same sprites, a list of its own).
  CKelGraphics(const CKelGraphics& other);
  /// As the copy constructor; lets go of what this surface held.
  CKelGraphics& operator=(const CKelGraphics& other);
  /// Releases what the surface owns (when it is the last to share it); never the sprites, fonts
  /// or paint contexts, and never shuts GDI+ down.
  ~CKelGraphics();

  /// Starts GDI+ for the process. Call it before any CKelBitmap, CKelPen, CKelBrush or CKelFont
  /// is made: those made before are empty (status GdiplusNotInitialized). Failures show later
  /// as the statuses of those objects.
  void GdiInit();
  /// Sizes the back buffer and the background buffer (both zeroed) to width x height. Returns
  /// false, leaving an empty 0 x 0 surface, for a zero or negative size, a buffer of 2 GiB or
  /// more, or no memory for the header. Bind again with InitGraphics after a second Init.
  bool Init(int width, int height);
  /// Fills a rectangle of the back buffer, clipped to the surface, with an opaque colour. No
  /// platform call; nothing on an empty surface.
  void FillRectangle(int x, int y, int width, int height, unsigned char red, unsigned char green, unsigned char blue);
  /// Makes the GDI+ drawing object on `hdc`: the GDI+ drawing then goes straight to that DC, not
  /// into the back buffer. The memory DC and the paint context stay as they were.
  void InitGraphics(HDC hdc);
  /// Binds the surface to a window's paint context for this paint: a memory DC holding the back
  /// buffer and a GDI+ drawing object on it, so GDI+ drawing lands in the back buffer, and
  /// DrawDC() presents to `paintDC`, which must stay alive until the next InitGraphics.
  void InitGraphics(CPaintDC* paintDC);
  /// Releases the GDI+ drawing object and the memory DC; the buffers stay.
  void DeleteGraphics();
  /// Presents: copies the back buffer to the paint context, one block per dirty rectangle (from
  /// (0, 0) to the rectangle's far corner). Nothing unless bound with InitGraphics(CPaintDC*).
  void DrawDC();
  /// Width in pixels (0 before Init()).
  unsigned long GetWidth();
  /// Height in pixels (0 before Init()).
  unsigned long GetHeight();
  /// The bitmap section that holds the back buffer (owned by the surface; null before Init()).
  /// GetObject gives its pixels: 24-bit, bytes blue, green, red, rows top-down, stride
  /// width x 3 rounded up to 4.
  HBITMAP GetBitmap();
  /// The memory DC (owned by the surface; null unless bound with InitGraphics(CPaintDC*)).
  CDC* GetMemDC();
  /// The GDI+ drawing object (owned by the surface; null before InitGraphics). Its
  /// GetLastStatus() tells why a GDI+ drawing drew nothing.
  Gdiplus::Graphics* GetGraphics();
  /// The font the text forms of AddSprite use; set it before adding text sprites (without one
  /// they have no kind and draw nothing). Not copied, not owned.
  void SetNowFont(CKelFont* font);
  /// Writes the back buffer to a PNG file (path in UTF-8); false when there is no back buffer or
  /// the file cannot be written.
  bool SavePng(const char* path);

  // Drawing through GDI+: scaled images, text, lines, outlines, hatch fills.
  /// Draws a picture at (x, y) through GDI+ (at its pixel size when it has a colour key).
  void DrawImage(CKelBitmap* image, int x, int y);
  /// Draws the whole picture scaled into (x, y, width, height), its key left out.
  void DrawImage(CKelBitmap* image, int x, int y, int width, int height);
  /// Draws the whole picture scaled into `dest`, its key left out.
  void DrawImage(CKelBitmap* image, const Gdiplus::Rect& dest);
  /// Draws the `source` part of the picture scaled into `dest`, its key left out.
  void DrawImage(CKelBitmap* image, const Gdiplus::RectF& dest, const Gdiplus::RectF& source);
  /// Draws text from the point (x, y), without wrapping. An unusable font or a null brush draws
  /// nothing (GetGraphics()->GetLastStatus() says why).
  void Draw(const wchar_t* text, int x, int y, CKelFont* font, Gdiplus::SolidBrush* brush);
  /// Draws text in a rectangle: wrapped at its width, aligned horizontally as asked, from its
  /// top, clipped to it (by the library, on every platform; a clip set on GetGraphics() still
  /// holds inside and is given back afterwards). A width or height of 0 or less clips nothing.
  void Draw(const wchar_t* text, int x, int y, int width, int height, CKelFont* font, Gdiplus::SolidBrush* brush,
            Gdiplus::StringAlignment alignment);
  /// Draws a line through GDI+ (not antialiased, as GDI+ by default).
  void DrawLine(CKelPen* pen, int x1, int y1, int x2, int y2);
  /// Draws a rectangle outline through GDI+.
  void DrawRectangle(CKelPen* pen, int x, int y, int width, int height);
  /// Fills a rectangle with a hatch brush through GDI+.
  void FillRectangle(CKelBrush* brush, int x, int y, int width, int height);

  // Background picture.
  /// Copies a picture into the background buffer, top-left aligned; the part that does not fit
  /// is left out. Call after Init().
  void SetBackBitmap(CKelBitmap* image);
  /// Copies the whole background buffer into the back buffer. Marks nothing dirty.
  void DrawBack();

  // Bitmap blits: clipped copies into the back buffer, colour key and constant alpha.
  /// Copies a bitmap into the back buffer at (x, y), clipped to the surface, its key colour
  /// left out. The library's own loops; an empty bitmap draws nothing.
  void Draw(CKelBitmap* bitmap, int x, int y);
  /// The same, mixed with constant alpha: new = d + (s - d) * alpha / 256 per channel (rounded
  /// down); 255 copies, 0 draws nothing.
  void Draw(CKelBitmap* bitmap, int x, int y, unsigned char alpha);
  /// Copies the part (srcX, srcY, width, height) of a bitmap to (x, y), clipped to the picture
  /// and the surface.
  void Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int width, int height);
  /// The same part, mixed with constant alpha.
  void Draw(CKelBitmap* bitmap, int x, int y, int srcX, int srcY, int width, int height, unsigned char alpha);

  // TGA blits: per-pixel alpha, optionally faded by a constant alpha.
  /// Mixes a TGA picture into the back buffer at (x, y) by each pixel's alpha, clipped to the
  /// surface. A picture that did not load draws nothing.
  void Draw(CKelTga* tga, int x, int y);
  /// The same for the part (srcX, srcY, width, height) of the picture.
  void Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int width, int height);
  /// The same part, each pixel's alpha scaled by a constant alpha (255: unchanged).
  void Draw(CKelTga* tga, int x, int y, int srcX, int srcY, int width, int height, unsigned char alpha);

  // Sprite list: one frame is InitSprite, AddSprite bottom to top, DrawSprite.
  /// Puts a sprite on the scene for this frame, above everything added before it. A new sprite
  /// joins the list and is drawn whole; a moved one reports its old and new areas as dirty; one
  /// wholly outside the surface is not added. The list keeps a plain pointer until a DrawSprite
  /// finds the sprite not added since the last InitSprite, or until ClearSprite. Null does
  /// nothing.
  void AddSprite(CKelSprite* sprite);
  /// CKelSprite::SetRect with these values, then AddSprite(sprite).
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, int srcX, int srcY, unsigned char alpha);
  /// CKelSprite::SetRect(x, y, alpha), then AddSprite(sprite).
  void AddSprite(CKelSprite* sprite, int x, int y, unsigned char alpha);
  /// Makes `sprite` a text sprite in the current font (SetNowFont), places it (0 width or height:
  /// estimated from the font size) and adds it.
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, char* text, Gdiplus::Color& color,
                 Gdiplus::StringAlignment alignment);
  /// Text with a drop shadow: `shadow` one pixel right and down in `shadowColor`, under
  /// `sprite`. A null shadow adds nothing; a null sprite adds the shadow alone.
  void AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int width, int height, char* text,
                 Gdiplus::Color& color, Gdiplus::Color& shadowColor, Gdiplus::StringAlignment alignment);
  /// The text form for a string literal and temporary colours.
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, const char* text,
                 const Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  /// The text form for wide text.
  void AddSprite(CKelSprite* sprite, int x, int y, int width, int height, const wchar_t* text,
                 const Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  /// The drop-shadow form for a string literal and temporary colours.
  void AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int width, int height, const char* text,
                 const Gdiplus::Color& color, const Gdiplus::Color& shadowColor, Gdiplus::StringAlignment alignment);
  /// The drop-shadow form for wide text.
  void AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int width, int height, const wchar_t* text,
                 const Gdiplus::Color& color, const Gdiplus::Color& shadowColor, Gdiplus::StringAlignment alignment);
  /// Adds the sprite the button shows now (CKelButton::GetSprite); a hidden or null button adds
  /// nothing.
  void AddSprite(CKelButton* button);
  /// Opens a frame: every listed sprite is marked as not added, sort keys start again at 0 and
  /// the dirty list is emptied.
  void InitSprite();
  /// Empties the sprite list at once; the sprites, the dirty list and the picture stay.
  void ClearSprite();

  // Scene redraw: repaints what changed and presents it.
  /// Closes the frame: sprites not added since InitSprite leave the list (their areas become
  /// dirty), the rest are sorted by key, what is dirty is repainted bottom to top (pictures
  /// only inside the dirty rectangles unless they changed) and, when bound with
  /// InitGraphics(CPaintDC*), presented with DrawDC(). Never reads the background buffer.
  void DrawSprite();

  // The scene's sprites in drawing order, and this frame's dirty rectangles. Hosts read them
  // (an overlay of the dirty region, say) and may write them: each is the standard container
  // it wraps, and notes every access that may change it (kel::Observed), so the surface
  // rebuilds what it keeps over a list after a host's change and trusts it otherwise.
  /// The scene's sprites in drawing order (pointers, not owned), as a std::vector<CKelSprite*>.
  /// A sprite the host lists itself is seated at the surface's next operation.
  kel::Observed<std::vector<CKelSprite*>> spriteList;
  /// This frame's dirty rectangles.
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
    explicit SceneHandle(kel::Observed<std::vector<CKelSprite*>>* list);
    SceneHandle(const SceneHandle&) = delete;
    SceneHandle& operator=(const SceneHandle& other);
    ~SceneHandle();
    kel::SceneBook& Book() { return book != nullptr ? *book : MakeBook(); }

   private:
    kel::SceneBook& MakeBook();
    kel::Observed<std::vector<CKelSprite*>>* list;
    kel::SceneBook* book;
  };
  SceneHandle scene;

  void ReleaseSized();
  void ReleaseGraphicsObject();
};
