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
namespace kel {
class SpriteRecord;
}

/// One item of a surface's scene: a TGA picture, a bitmap, a pen shape (line or outline), a
/// colour fill, a hatch fill or a text. Its kind is set by one Init(); its place by SetRect() or
/// the CKelGraphics::AddSprite forms that place it. It points to its resource without owning
/// it (the host keeps the resource alive); it owns only the solid brush of its text. The host
/// owns the sprite, and it must outlive its place on any surface's list (see
/// CKelGraphics::AddSprite). A new sprite has no kind and is never drawn.
class KEL_API CKelSprite : public CKelSpriteRect {
 public:
  /// Capacity of the wide text buffer, terminating zero included; longer text is cut to
  /// kStringCapacity - 1 whole characters.
  static constexpr int kStringCapacity = 1024;

  /// No kind, placement (0, 0, 0, 0), alpha 255, not listed.
  CKelSprite();
  /// A copy of every field; the copy makes its own text brush of the same colour.
  CKelSprite(const CKelSprite& other);
  /// Releases the text brush. Take the sprite off every surface first (not adding it for one
  /// frame, or CKelGraphics::ClearSprite).
  ~CKelSprite();
  /// Copies every field; the target makes its own text brush of the same colour.
  CKelSprite& operator=(const CKelSprite& other);

  /// Makes this a TGA sprite (drawn with per-pixel alpha) and resets the placement to
  /// (0, 0, 0, 0) and the alpha to 255.
  void Init(CKelTga* tga);
  /// Makes this a bitmap sprite (colour key and constant alpha as the bitmap blits), placement
  /// reset.
  void Init(CKelBitmap* bitmap);
  /// Makes this a pen sprite: a rectangle outline when `box` is not 0, else a line from the
  /// shape's corner (x, y) to (x + width, y + height). Placement and shape reset.
  void Init(CKelPen* pen, int box);
  /// Makes this an opaque colour fill of its shape. Placement and shape reset.
  void Init(CKelColor* color);
  /// Makes this a hatch fill of its shape. Placement and shape reset.
  void Init(CKelBrush* brush);
  /// Makes this a text sprite: narrow text (UTF-8; malformed bytes become U+FFFD; null is "")
  /// in a solid colour, aligned in its rectangle. The same font and the same text again change
  /// nothing, not even the colour, so a host may call it every frame. A null font gives a sprite
  /// of no kind. A brush that cannot be made leaves GetSolidBrush() null (nothing drawn).
  void Init(CKelFont* font, char* text, Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  /// The text Init for a string literal and a temporary colour.
  void Init(CKelFont* font, const char* text, const Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  /// The text Init for wide text, kept as its narrow (UTF-8) form; the same text in either form is
  /// the same text.
  void Init(CKelFont* font, const wchar_t* text, const Gdiplus::Color& color, Gdiplus::StringAlignment alignment);

  /// Places the sprite at (x, y), width x height, showing its picture from (srcX, srcY)
  /// (negative offsets become 0), with a constant alpha for pictures (255 opaque). A width or
  /// height of 0 takes the picture's size, or for text an estimate from the font size. Pen,
  /// colour and brush sprites keep (x, y, width, height) as their shape and are placed one
  /// pixel wider and taller. A change of place or offset sets Zang; a change of alpha alone
  /// does not.
  void SetRect(int x, int y, int width, int height, int srcX, int srcY, unsigned char alpha);
  /// SetRect(x, y, 0, 0, 0, 0, alpha): at the natural size, from the picture's corner.
  void SetRect(int x, int y, unsigned char alpha);

  /// The TGA picture of a TGA sprite, else null.
  CKelTga* GetTga() { return tga; }
  /// The bitmap of a bitmap sprite, else null.
  CKelBitmap* GetBitmap() { return bitmap; }
  /// The pen of a pen sprite, else null.
  CKelPen* GetPen() { return pen; }
  /// The colour of a colour sprite, else null.
  CKelColor* GetColor() { return color; }
  /// The brush of a brush sprite, else null.
  CKelBrush* GetBrush() { return brush; }
  /// The font of a text sprite, else null.
  CKelFont* GetFont() { return font; }
  /// Pen sprites: non-zero for an outline, 0 for a line.
  int GetBox() { return box; }
  /// X of the shape of a pen, colour or brush sprite.
  int GetPenX() { return penX; }
  /// Y of that shape.
  int GetPenY() { return penY; }
  /// Width of that shape.
  int GetPenWidth() { return penWidth; }
  /// Height of that shape.
  int GetPenHeight() { return penHeight; }
  /// The wide text that is drawn (the sprite's own buffer; the same as GetStringW()).
  wchar_t* GetString();
  /// The wide text that is drawn (the sprite's own buffer).
  wchar_t* GetStringW();
  /// The narrow text as the caller gave it, whole, zero-terminated.
  const char* GetStringA();
  /// The text's brush, owned by the sprite; null for other kinds.
  Gdiplus::SolidBrush* GetSolidBrush() { return solidBrush; }
  /// The text's horizontal alignment in its rectangle.
  Gdiplus::StringAlignment GetStringAlignment() { return stringAlignment; }
  /// The constant alpha of a picture sprite (255: opaque, the plain blit).
  unsigned char GetAlpha() { return alpha; }
  /// The "added this frame" mark that AddSprite sets and InitSprite clears; a sprite whose mark
  /// is 0 leaves the list at the next DrawSprite.
  void SetUpdate(int value) { update = value; }
  /// The "added this frame" mark.
  int GetUpdate() { return update; }
  /// The sort key: DrawSprite draws in ascending key order (AddSprite hands them out).
  void SetSort(int value) { sort = value; }
  /// The sort key.
  int GetSort() { return sort; }

 private:
  // The surfaces that list this sprite keep a private record with it (which lists hold it, a
  // version of its look), made when a surface first lists the sprite and released, after taking
  // the sprite off every list, by the destructor.
  friend class kel::SpriteRecord;

  void BecomeResource();
  void FinishResource();
  void ClearShape();
  void SetText(const char* text);
  wchar_t* TextBuffer();
  void KeepTextRestyled(Gdiplus::Color& color, Gdiplus::StringAlignment alignment);
  int NaturalWidth();
  int NaturalHeight();

  // What the scene reads of every sprite in every frame (after the placement of the base: the
  // frame marks, the kind pointers, the record) fills the first 112 bytes (checked in
  // sprite_record.cpp), so that a walk over
  // a large list reads two cache lines per sprite; the shape, the text brush and the text
  // buffers follow.
  int update;
  int sort;
  unsigned char alpha;
  CKelTga* tga;
  CKelBitmap* bitmap;
  CKelPen* pen;
  CKelBrush* brush;
  CKelColor* color;
  CKelFont* font;
  kel::SpriteRecord* record;
  int box;
  int penX;
  int penY;
  int penWidth;
  int penHeight;
  Gdiplus::SolidBrush* solidBrush;
  Gdiplus::StringAlignment stringAlignment;
  // Colour of solidBrush, so that a copy can make its own brush of the same colour.
  Gdiplus::ARGB brushArgb;
  std::string stringA;
  // The wide text buffer, kStringCapacity characters, made (zeroed) when first needed and kept
  // until the sprite goes, so that a pointer to it stays valid. It lives apart from the sprite so
  // that a sprite is a few cache lines, not kilobytes: a scene of thousands walks every sprite
  // several times a frame.
  wchar_t* stringW;
};
