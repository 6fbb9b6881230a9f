// CKelSprite placement: SetRect with natural sizes and the pen/brush/colour shape.
#include <climits>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelFont.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelTga.h>

#include "sprite/text_estimate_p.h"

namespace {

int ToInt(unsigned long value) { return value > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(value); }

// The placement of a shape is one pixel wider and taller than the shape, so that the closed
// overlap tests see its last row and column; INT_MAX stays INT_MAX instead of overflowing.
int OnePixelMore(int extent) { return extent == INT_MAX ? INT_MAX : extent + 1; }

}  // namespace

int CKelSprite::NaturalWidth() {
  if (tga != nullptr) return ToInt(tga->GetWidth());
  if (bitmap != nullptr) return bitmap->GetWidth();
  if (font != nullptr) return kel::TextWidthEstimate(font->GetSize(), stringA.size());
  return 0;
}

int CKelSprite::NaturalHeight() {
  if (tga != nullptr) return ToInt(tga->GetHeight());
  if (bitmap != nullptr) return bitmap->GetHeight();
  if (font != nullptr) return kel::TextHeightEstimate(font->GetSize());
  return 0;
}

void CKelSprite::SetRect(int x, int y, int width, int height, int offsetX, int offsetY, unsigned char newAlpha) {
  if (pen != nullptr || brush != nullptr || color != nullptr) {
    penX = x;
    penY = y;
    penWidth = width;
    penHeight = height;
    width = OnePixelMore(width);
    height = OnePixelMore(height);
  }
  if (width == 0) width = NaturalWidth();
  if (height == 0) height = NaturalHeight();
  if (offsetX < 0) offsetX = 0;
  if (offsetY < 0) offsetY = 0;
  SetNewRect(x, y, width, height, offsetX, offsetY);
  alpha = newAlpha;
}

// The short form places a picture or text at its natural size, with no source offset; a shape
// takes the long form's steps with an empty extent.
void CKelSprite::SetRect(int x, int y, unsigned char newAlpha) {
  if (tga != nullptr) {  // the usual sprite, placed every frame: straight to its natural size
    SetNewRect(x, y, ToInt(tga->GetWidth()), ToInt(tga->GetHeight()), 0, 0);
    alpha = newAlpha;
    return;
  }
  if (pen != nullptr || brush != nullptr || color != nullptr) {
    SetRect(x, y, 0, 0, 0, 0, newAlpha);
    return;
  }
  SetNewRect(x, y, NaturalWidth(), NaturalHeight(), 0, 0);
  alpha = newAlpha;
}
