// CKelSpriteRect: a sprite's placement: construction and copying. SetNewRect, the only place
// the placement changes, is inline in the header (every AddSprite of every frame calls it): it
// recomputes the Zang flag on every call, so Zang is 1 exactly when the last call moved, resized
// or re-offset the sprite, and oldRect keeps the placement that change replaced.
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
