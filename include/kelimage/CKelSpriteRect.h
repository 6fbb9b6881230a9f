#pragma once
// CKelSpriteRect: where a sprite is drawn, where it was before its last change, its source
// offset, and whether it must be redrawn whole (Zang). SetNewRect is the only way the
// placement changes, and it recomputes the Zang flag on every call.
#include <kelimage/CKelRect.h>
#include <kelimage/KelExport.h>

class KEL_API CKelSpriteRect {
 public:
  CKelSpriteRect();
  ~CKelSpriteRect();
  CKelSpriteRect& operator=(const CKelSpriteRect& other);

  CKelRect* GetOldRect();
  CKelRect* GetNewRect();
  int GetX();
  int GetY();
  int GetWidth();
  int GetHeight();
  int GetSrcX();
  int GetSrcY();
  int IsZang();
  void SetZang(int zang);
  void SetNewRect(int x, int y, int width, int height, int srcX, int srcY);

 private:
  CKelRect oldRect;
  CKelRect newRect;
  int zang;
  int srcX;
  int srcY;
};
