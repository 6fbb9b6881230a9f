#pragma once
// CKelSpriteRect: where a sprite is drawn, where it was before its last change, its source
// offset, and whether it must be redrawn whole (Zang). SetNewRect is the only way the
// placement changes, and it recomputes the Zang flag on every call.
#include <kelimage/CKelRect.h>
#include <kelimage/KelExport.h>

/// Where a sprite is drawn (its new rectangle), where it was before its last change (its old
/// rectangle), its source offset into its picture, and its Zang flag: 1 when it must be drawn
/// whole at the next CKelGraphics::DrawSprite. The base of CKelSprite.
class KEL_API CKelSpriteRect {
 public:
  /// Placement (0, 0, 0, 0), source offset (0, 0), Zang 1.
  CKelSpriteRect();
  /// Does nothing.
  ~CKelSpriteRect();
  /// Copies the placement, the old placement, the source offset and the flag.
  CKelSpriteRect& operator=(const CKelSpriteRect& other);

  /// The placement before the last change (a member: valid as long as this object).
  CKelRect* GetOldRect() { return &oldRect; }
  /// The current placement (a member: valid as long as this object).
  CKelRect* GetNewRect() { return &newRect; }
  /// X of the current placement.
  int GetX() { return newRect.X; }
  /// Y of the current placement.
  int GetY() { return newRect.Y; }
  /// Width of the current placement.
  int GetWidth() { return newRect.Width; }
  /// Height of the current placement.
  int GetHeight() { return newRect.Height; }
  /// The picture column shown at the sprite's left edge.
  int GetSrcX() { return srcX; }
  /// The picture row shown at the sprite's top edge.
  int GetSrcY() { return srcY; }
  /// 1 when the sprite is to be drawn whole at the next DrawSprite.
  int IsZang() { return zang; }
  /// Sets the flag (the surface sets and clears it; a host may force a whole redraw with 1).
  void SetZang(int value) { zang = value; }
  /// The one place a placement changes. When the placement or the source offset differs from
  /// the current one, the current placement becomes the old one, the new values are stored and
  /// Zang becomes 1; when nothing differs, Zang becomes 0.
  void SetNewRect(int x, int y, int width, int height, int newSrcX, int newSrcY) {
    const bool moved = x != newRect.X || y != newRect.Y || width != newRect.Width || height != newRect.Height;
    const bool reOffset = newSrcX != srcX || newSrcY != srcY;
    zang = (moved || reOffset) ? 1 : 0;
    if (zang == 0) return;
    oldRect = newRect;
    srcX = newSrcX;
    srcY = newSrcY;
    newRect = CKelRect(x, y, width, height);
  }

 private:
  CKelRect oldRect;
  CKelRect newRect;
  int zang;
  int srcX;
  int srcY;
};
