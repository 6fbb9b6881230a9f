// CKelSpriteRect: a sprite's placement. SetNewRect is the only place the placement changes;
// it recomputes the Zang flag on every call, so Zang is 1 exactly when the last call moved,
// resized or re-offset the sprite, and oldRect keeps the placement that change replaced.
#include <kelimage/CKelSpriteRect.h>

CKelSpriteRect::CKelSpriteRect() : oldRect(), newRect(), zang(1), srcX(0), srcY(0) {}

CKelSpriteRect::~CKelSpriteRect() = default;

CKelSpriteRect& CKelSpriteRect::operator=(const CKelSpriteRect& other) {
  oldRect = other.oldRect;
  newRect = other.newRect;
  zang = other.zang;
  srcX = other.srcX;
  srcY = other.srcY;
  return *this;
}

void CKelSpriteRect::SetNewRect(int x, int y, int width, int height, int newSrcX, int newSrcY) {
  const bool moved = x != newRect.X || y != newRect.Y || width != newRect.Width || height != newRect.Height;
  const bool reOffset = newSrcX != srcX || newSrcY != srcY;
  zang = (moved || reOffset) ? 1 : 0;
  if (zang == 0) return;
  oldRect = newRect;
  srcX = newSrcX;
  srcY = newSrcY;
  newRect = CKelRect(x, y, width, height);
}
