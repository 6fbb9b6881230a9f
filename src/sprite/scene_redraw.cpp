// DrawSprite: brings the back buffer up to date with the scene and presents it.
//
// Guarantees: afterwards the back buffer shows, wherever a listed sprite lies, what drawing every
// listed sprite whole in key order would show. Text, pen, brush and colour sprites are drawn
// whole when they meet the dirty region (and then widen it); TGA and bitmap sprites are drawn
// whole when they changed, else only the pieces that meet each dirty rectangle, in list order.
// What changed is decided against what this surface last drew of each sprite, not only against
// the Zang flags. The background buffer is never read: a pixel that no listed sprite covers
// keeps what it had.
#include <cstdint>
#include <vector>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

#include "sprite/scene_book_p.h"
#include "sprite/scene_paint_p.h"
#include "sprite/scene_prepare_p.h"
#include "sprite/scene_reference_p.h"

namespace {

void EdgesOf(CKelZang& zang, std::vector<kel::DirtyEdges>& edges) {
  edges.clear();
  for (CKelRect& r : zang.rectList) {
    edges.push_back({&r, r.X, r.Y, static_cast<std::int64_t>(r.X) + r.Width,
                     static_cast<std::int64_t>(r.Y) + r.Height, r.Width >= 0 && r.Height >= 0});
  }
}

// For rectangles of non-negative size the closed meeting test is exactly this interval test, so
// skipping a pair that fails it changes nothing; other pairs always get the exact test.
bool SurelyApart(const kel::DirtyEdges& d, const CKelRect& p) {
  if (!d.upright || p.Width < 0 || p.Height < 0) return false;
  return d.right < p.X || static_cast<std::int64_t>(p.X) + p.Width < d.left || d.bottom < p.Y ||
         static_cast<std::int64_t>(p.Y) + p.Height < d.top;
}

void PaintPieces(CKelGraphics& g, const std::vector<kel::DirtyEdges>& dirtyEdges, const kel::SceneEntry& entry) {
  for (const kel::DirtyEdges& edges : dirtyEdges) {
    if (SurelyApart(edges, entry.placement)) continue;
    kel::PaintPieceUnder(g, entry.sprite, entry.placement, *edges.rect);
  }
}

// One sprite's turn: whole when its Zang is set, in pieces when it is an unchanged picture,
// else nothing; its Zang is 0 afterwards. The sprite's own flag decides a whole redraw: a
// pointer listed twice (the list is open to the host) is drawn whole only once.
void PaintSceneSprite(CKelGraphics& g, const std::vector<kel::DirtyEdges>& dirtyEdges, const kel::SceneEntry& entry) {
  CKelSprite* sprite = entry.sprite;
  if (entry.zang && sprite->IsZang() != 0) {
    kel::PaintWhole(g, sprite);
    sprite->SetZang(0);
  } else if (entry.image) {
    PaintPieces(g, dirtyEdges, entry);
  }
}

void DrawSceneFast(CKelGraphics& g, kel::SpriteList& list, CKelZang& zang, kel::SceneBook& book) {
  kel::SceneScratch& scratch = book.scratch;
  kel::PrepareScene(list, zang, book);
  // The dirty list does not change while the sprites are drawn.
  EdgesOf(zang, scratch.dirtyEdges);
  for (const kel::SceneEntry& entry : scratch.entries) PaintSceneSprite(g, scratch.dirtyEdges, entry);
  kel::RecordDrawn(list, scratch.looks, book);
}

}  // namespace

void CKelGraphics::DrawSprite() {
  kel::SceneBook& book = scene.Book();
  if (kel::ActiveScenePath() == kel::ScenePath::Reference) {
    kel::DrawSceneReference(*this, spriteList, zangList, book);
  } else {
    DrawSceneFast(*this, spriteList, zangList, book);
  }
  book.TrimScratch();
  if (memDC != nullptr) DrawDC();
}
