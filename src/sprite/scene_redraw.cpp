// DrawSprite: brings the back buffer up to date with the scene and presents it.
//
// Guarantees: afterwards the back buffer shows, wherever a listed sprite lies, what drawing every
// listed sprite whole in key order would show. Text, pen, brush and colour sprites are drawn
// whole when they meet the dirty region (and then widen it); TGA and bitmap sprites are drawn
// whole when they changed, else only the pieces that meet each dirty rectangle, in list order.
// What changed is decided against what this surface last drew of each sprite, not only against
// the Zang flags. The background buffer is never read: a pixel that no listed sprite covers
// keeps what it had.
#include <algorithm>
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

// A coarse map of the surface: which cells of kCell x kCell pixels some dirty rectangle reaches,
// edges included. Coordinates beyond the surface fall into its border cells. Two rectangles
// that meet under the closed test share a point, and so a cell: a picture whose cells are all
// clear meets no dirty rectangle and has no piece to draw. Rectangles of negative size mark
// every cell, as the exact test then decides.
class DirtyCells {
 public:
  void Mark(const std::vector<kel::DirtyEdges>& edges, int width, int height) {
    columns = std::max(1, (width + kCell - 1) / kCell);
    rows = std::max(1, (height + kCell - 1) / kCell);
    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (const kel::DirtyEdges& e : edges) {
      if (!e.upright) {
        std::fill(cells.begin(), cells.end(), 1);
        return;
      }
      const int x0 = Column(e.left), x1 = Column(e.right), y0 = Row(e.top), y1 = Row(e.bottom);
      for (int y = y0; y <= y1; ++y) std::fill(&cells[Index(x0, y)], &cells[Index(x1, y)] + 1, 1);
    }
  }
  bool Reached(const CKelRect& p) const {
    if (p.Width < 0 || p.Height < 0) return true;
    const int x0 = Column(p.X), x1 = Column(static_cast<std::int64_t>(p.X) + p.Width);
    const int y0 = Row(p.Y), y1 = Row(static_cast<std::int64_t>(p.Y) + p.Height);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (cells[Index(x, y)] != 0) return true;
      }
    }
    return false;
  }

 private:
  static constexpr int kCell = 32;
  int Column(std::int64_t x) const { return static_cast<int>(std::clamp<std::int64_t>(x / kCell - (x < 0), 0, columns - 1)); }
  int Row(std::int64_t y) const { return static_cast<int>(std::clamp<std::int64_t>(y / kCell - (y < 0), 0, rows - 1)); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * columns + x; }
  int columns = 1, rows = 1;
  std::vector<unsigned char> cells;
};

// One sprite's turn: whole when its Zang is set, in pieces when it is an unchanged picture,
// else nothing; its Zang is 0 afterwards. The sprite's own flag decides a whole redraw: a
// pointer listed twice (the list is open to the host) is drawn whole only once.
void PaintSceneSprite(CKelGraphics& g, const std::vector<kel::DirtyEdges>& dirtyEdges, const DirtyCells& cells,
                      const kel::SceneEntry& entry) {
  CKelSprite* sprite = entry.sprite;
  if (entry.zang && sprite->IsZang() != 0) {
    kel::PaintWhole(g, sprite);
    sprite->SetZang(0);
  } else if (entry.image && cells.Reached(entry.placement)) {
    PaintPieces(g, dirtyEdges, entry);
  }
}

void DrawSceneFast(CKelGraphics& g, kel::SpriteList& list, CKelZang& zang, kel::SceneBook& book) {
  kel::SceneScratch& scratch = book.scratch;
  kel::PrepareScene(list, zang, book);
  // The dirty list does not change while the sprites are drawn.
  EdgesOf(zang, scratch.dirtyEdges);
  DirtyCells cells;
  cells.Mark(scratch.dirtyEdges, static_cast<int>(g.GetWidth()), static_cast<int>(g.GetHeight()));
  for (const kel::SceneEntry& entry : scratch.entries) PaintSceneSprite(g, scratch.dirtyEdges, cells, entry);
  kel::RecordDrawn(list, scratch.looks, scratch.rows, scratch.marks, book);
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
