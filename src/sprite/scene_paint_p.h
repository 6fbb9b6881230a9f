#pragma once
// How the scene redraw paints one sprite: whole, or one piece of a picture or colour fill. Shared by the fast
// pass and the plain reference, so that the two differ only in what they decide to paint.
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>

namespace kel {

// The blit a whole redraw of this picture sprite uses (alpha 255 selects the plain one), on
// the given destination, source and size.
void PaintImagePiece(CKelGraphics& g, CKelSprite* sprite, int x, int y, int srcX, int srcY, int w, int h);

// The same for a picture given by its TGA (or, when that is null, its bitmap) and constant
// alpha, so that a pass holding these need not read the sprite again.
void PaintPicturePiece(CKelGraphics& g, CKelTga* tga, CKelBitmap* bitmap, unsigned char alpha, int x, int y, int srcX,
                       int srcY, int w, int h);

// The piece of a picture or colour sprite placed at `placement` that a dirty rectangle covers,
// if that piece is not empty: the overlap as an offset from the sprite's corner. A fill paints
// the part of its shape inside that overlap, so its pieces set what the whole fill sets there.
void PaintPieceUnder(CKelGraphics& g, CKelSprite* sprite, const CKelRect& placement, const CKelRect& dirty);

// The whole sprite: text in its rectangle, the pen shape, the fill, or the whole picture.
void PaintWhole(CKelGraphics& g, CKelSprite* sprite);

}  // namespace kel
