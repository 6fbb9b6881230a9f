// DrawSprite: brings the back buffer up to date with the scene and presents it.
//
// Text, pen, brush and colour sprites are drawn whole when they meet the dirty region (and then
// widen it); TGA and bitmap sprites are drawn whole when they changed, else only the pieces
// that meet each dirty rectangle, in list order. The background buffer is never read: a pixel
// that no listed sprite covers keeps what it had.
#include <climits>
#include <cstdint>
#include <vector>

#include <kelimage/CKelBrush.h>
#include <kelimage/CKelColor.h>
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

#include "sprite/scene_order_p.h"
#include "sprite/sprite_access_p.h"

namespace {

// a + b when it fits in an int. A piece whose corner lies beyond the int range lies beyond
// every surface and every picture too, so it is skipped rather than wrapped.
bool SumFits(int a, int b, int& sum) {
  const std::int64_t wide = static_cast<std::int64_t>(a) + b;
  if (wide < INT_MIN || wide > INT_MAX) return false;
  sum = static_cast<int>(wide);
  return true;
}

// A dirty rectangle with its closed edges in 64 bits, for a quick rejection before the exact
// meeting test. For rectangles of non-negative size that test is exactly the interval test
// below, so skipping a pair that fails it changes nothing; other pairs always get the test.
struct DirtyEdges {
  CKelRect* rect;
  std::int64_t left, top, right, bottom;
  bool upright;
};

void EdgesOf(CKelZang& zang, std::vector<DirtyEdges>& edges) {
  edges.clear();
  for (CKelRect& r : zang.rectList) {
    edges.push_back({&r, r.X, r.Y, static_cast<std::int64_t>(r.X) + r.Width,
                     static_cast<std::int64_t>(r.Y) + r.Height, r.Width >= 0 && r.Height >= 0});
  }
}

// Scratch storage of the pass, kept between frames (the pass runs on the user-interface thread).
struct PassScratch {
  kel::SceneEntries entries;
  std::vector<DirtyEdges> dirtyEdges;
};

PassScratch& Scratch() {
  static thread_local PassScratch scratch;
  return scratch;
}

bool SurelyApart(const DirtyEdges& d, const CKelRect& p) {
  if (!d.upright || p.Width < 0 || p.Height < 0) return false;
  return d.right < p.X || static_cast<std::int64_t>(p.X) + p.Width < d.left || d.bottom < p.Y ||
         static_cast<std::int64_t>(p.Y) + p.Height < d.top;
}

int SaturatedSum(int a, int b) {
  const std::int64_t wide = static_cast<std::int64_t>(a) + b;
  return wide > INT_MAX ? INT_MAX : (wide < INT_MIN ? INT_MIN : static_cast<int>(wide));
}

void DrawImagePiece(CKelGraphics& g, CKelSprite* sprite, int x, int y, int srcX, int srcY, int w, int h) {
  const unsigned char alpha = sprite->GetAlpha();
  if (CKelTga* tga = sprite->GetTga()) {
    if (alpha == 255) {
      g.Draw(tga, x, y, srcX, srcY, w, h);
    } else {
      g.Draw(tga, x, y, srcX, srcY, w, h, alpha);
    }
    return;
  }
  if (alpha == 255) {
    g.Draw(sprite->GetBitmap(), x, y, srcX, srcY, w, h);
  } else {
    g.Draw(sprite->GetBitmap(), x, y, srcX, srcY, w, h, alpha);
  }
}

// Pieces of an unchanged picture: one per dirty rectangle that meets it with a non-empty
// overlap, the overlap given as an offset from the sprite's corner. `placement` is the
// sprite's newRect; the sprite itself is read only when a piece is drawn.
void DrawImagePieces(CKelGraphics& g, const std::vector<DirtyEdges>& dirtyEdges, CKelSprite* sprite,
                     CKelRect placement) {
  for (const DirtyEdges& edges : dirtyEdges) {
    if (SurelyApart(edges, placement)) continue;
    CKelRect& dirty = *edges.rect;
    if (dirty.CheckSuperpose(placement) != 1) continue;
    const CKelRect overlap = dirty.GetSuperpose(placement);
    if (overlap.Width <= 0 || overlap.Height <= 0) continue;
    int x = 0, y = 0, srcX = 0, srcY = 0;
    if (!SumFits(placement.X, overlap.X, x) || !SumFits(placement.Y, overlap.Y, y)) continue;
    if (!SumFits(sprite->GetSrcX(), overlap.X, srcX) || !SumFits(sprite->GetSrcY(), overlap.Y, srcY)) continue;
    DrawImagePiece(g, sprite, x, y, srcX, srcY, overlap.Width, overlap.Height);
  }
}

void DrawWholeShape(CKelGraphics& g, CKelSprite* sprite) {
  const int x = sprite->GetPenX();
  const int y = sprite->GetPenY();
  const int w = sprite->GetPenWidth();
  const int h = sprite->GetPenHeight();
  if (CKelPen* pen = sprite->GetPen()) {
    if (sprite->GetBox() != 0) {
      g.DrawRectangle(pen, x, y, w, h);
    } else {
      g.DrawLine(pen, x, y, SaturatedSum(x, w), SaturatedSum(y, h));
    }
  } else if (CKelBrush* brush = sprite->GetBrush()) {
    g.FillRectangle(brush, x, y, w, h);
  } else if (CKelColor* color = sprite->GetColor()) {
    g.FillRectangle(x, y, w, h, color->GetR(), color->GetG(), color->GetB());
  }
}

void DrawWhole(CKelGraphics& g, CKelSprite* sprite) {
  if (CKelFont* font = sprite->GetFont()) {
    g.Draw(sprite->GetStringW(), sprite->GetX(), sprite->GetY(), sprite->GetWidth(), sprite->GetHeight(), font,
           sprite->GetSolidBrush(), sprite->GetStringAlignment());
  } else if (sprite->GetPen() != nullptr || sprite->GetBrush() != nullptr || sprite->GetColor() != nullptr) {
    DrawWholeShape(g, sprite);
  } else if (sprite->GetTga() != nullptr || sprite->GetBitmap() != nullptr) {
    DrawImagePiece(g, sprite, sprite->GetX(), sprite->GetY(), sprite->GetSrcX(), sprite->GetSrcY(), sprite->GetWidth(),
                   sprite->GetHeight());
  }
}

// One sprite's turn: whole when its Zang is set, in pieces when it is an unchanged picture,
// else nothing; its Zang is 0 afterwards. A sprite whose entry says Zang 0 has Zang 0 already,
// so it is left untouched unless a piece of it is drawn. The sprite's own flag decides a whole
// redraw: a pointer listed twice (the list is open to the host) is drawn whole only once.
void DrawSceneSprite(CKelGraphics& g, const std::vector<DirtyEdges>& dirtyEdges, const kel::SceneEntry& entry) {
  CKelSprite* sprite = entry.sprite;
  if (entry.zang && sprite->IsZang() != 0) {
    DrawWhole(g, sprite);
    sprite->SetZang(0);
  } else if (entry.image) {
    DrawImagePieces(g, dirtyEdges, sprite, entry.placement);
  }
}

}  // namespace

void CKelGraphics::DrawSprite() {
  PassScratch& scratch = Scratch();
  kel::PrepareScene(spriteList, zangList, scratch.entries);
  // The dirty list does not change while the sprites are drawn.
  EdgesOf(zangList, scratch.dirtyEdges);
  for (std::size_t i = 0; i < scratch.entries.size(); ++i) {
    const kel::SceneEntry& entry = scratch.entries[i];
    // A sprite that kept its position keeps its list slot; a stale slot would cost a search only.
    if (entry.listIndex != i) KelSpriteAccess::NoteListed(spriteList, entry.sprite, i);
    DrawSceneSprite(*this, scratch.dirtyEdges, entry);
  }
  if (memDC != nullptr) DrawDC();
}
