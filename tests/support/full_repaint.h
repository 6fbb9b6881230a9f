/*
 * Draws one listed sprite whole onto a target surface with the drawing call that matches its kind.
 * The kinds are checked in a fixed order: font text, pen, brush, colour, TGA, then bitmap, and a
 * sprite with none of them draws nothing. Shapes use the pen coordinates; text and images use the
 * placement, and images also use the source offset and alpha.
 */
#pragma once
// A listed sprite drawn whole onto another surface through the library's own drawing calls:
// the full repaint that the scene tests compare a partial redraw with.
#include <kelimage/KelImage.h>

namespace keltest {

// The first non-null kind in this chain decides the call.
inline void PaintWhole(CKelGraphics& target, CKelSprite* s) {
  const unsigned char a = s->GetAlpha();
  if (CKelFont* f = s->GetFont()) {
    target.Draw(s->GetStringW(), s->GetX(), s->GetY(), s->GetWidth(), s->GetHeight(), f, s->GetSolidBrush(),
                s->GetStringAlignment());
  } else if (CKelPen* p = s->GetPen()) {
    // A nonzero box outlines a rectangle; otherwise a line runs from (PenX, PenY) to (PenX +
    // PenWidth, PenY + PenHeight), so 10, 20 with width 30 and height 0 ends at 40, 20.
    if (s->GetBox() != 0) {
      target.DrawRectangle(p, s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight());
    } else {
      target.DrawLine(p, s->GetPenX(), s->GetPenY(), s->GetPenX() + s->GetPenWidth(), s->GetPenY() + s->GetPenHeight());
    }
  } else if (CKelBrush* b = s->GetBrush()) {
    target.FillRectangle(b, s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight());
  } else if (CKelColor* c = s->GetColor()) {
    target.FillRectangle(s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight(), c->GetR(), c->GetG(),
                         c->GetB());
  } else if (CKelTga* t = s->GetTga()) {
    // Full alpha 255 takes the form without an alpha argument.
    if (a == 255) {
      target.Draw(t, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight());
    } else {
      target.Draw(t, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(), a);
    }
  } else if (CKelBitmap* bm = s->GetBitmap()) {
    if (a == 255) {
      target.Draw(bm, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight());
    } else {
      target.Draw(bm, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(), a);
    }
  }
}

}  // namespace keltest
