// DrawSprite: brings the back buffer up to date with the scene and presents it.
//
// Guarantees: afterwards the back buffer shows, wherever a listed sprite lies, what drawing every
// listed sprite whole in key order would show. Text, pen and brush sprites are drawn whole when
// they meet the dirty region (and then widen it); colour, TGA and bitmap sprites are drawn whole
// when they changed, else only the pieces that meet each dirty rectangle, in list order.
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

void EdgesOf(const CKelZang& zang, std::vector<kel::DirtyEdges>& edges) {
  edges.clear();
  for (const CKelRect& r : zang.rectList) {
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
// edges included, one bit per cell. Coordinates beyond the surface fall into its border cells.
// Two rectangles that meet under the closed test share a point, and so a cell: a picture whose
// cells are all clear meets no dirty rectangle and has no piece to draw. A rectangle of
// negative size marks every cell, as the exact test then decides.
class DirtyCells {
 public:
  void Mark(const std::vector<kel::DirtyEdges>& edges, int width, int height) {
    columns = std::max(1, (width + kCell - 1) / kCell);
    rows = std::max(1, (height + kCell - 1) / kCell);
    words = (columns + 63) / 64;
    bits.assign(static_cast<std::size_t>(words) * rows, 0);
    everywhere = false;
    for (const kel::DirtyEdges& e : edges) {
      if (!e.upright) {
        everywhere = true;
        return;
      }
      const int x0 = Column(e.left), x1 = Column(e.right), y0 = Row(e.top), y1 = Row(e.bottom);
      for (int y = y0; y <= y1; ++y) {
        for (int w = x0 / 64; w <= x1 / 64; ++w) bits[Word(w, y)] |= Span(w, x0, x1);
      }
    }
  }
  bool Reached(const CKelRect& p) const {
    if (everywhere || p.Width < 0 || p.Height < 0) return true;
    const int x0 = Column(p.X), x1 = Column(static_cast<std::int64_t>(p.X) + p.Width);
    const int y0 = Row(p.Y), y1 = Row(static_cast<std::int64_t>(p.Y) + p.Height);
    if (words == 1) {  // up to 2048 pixels wide: one word per row of cells
      const std::uint64_t span = (~std::uint64_t{0} >> (63 - x1)) & (~std::uint64_t{0} << x0);
      // A sprite up to 32 pixels tall reaches one or two rows of cells: no loop, no branch.
      if (y1 - y0 <= 1) return ((bits[y0] | bits[y1]) & span) != 0;
      for (int y = y0; y <= y1; ++y) {
        if ((bits[y] & span) != 0) return true;
      }
      return false;
    }
    for (int y = y0; y <= y1; ++y) {
      for (int w = x0 / 64; w <= x1 / 64; ++w) {
        if ((bits[Word(w, y)] & Span(w, x0, x1)) != 0) return true;
      }
    }
    return false;
  }

 private:
  static constexpr int kCellShift = 5;
  static constexpr int kCell = 1 << kCellShift;
  // Coordinates before the surface's first cell all clamp to it, so an arithmetic shift (which
  // rounds towards minus infinity) serves as the cell number.
  int Column(std::int64_t x) const { return static_cast<int>(std::clamp<std::int64_t>(x >> kCellShift, 0, columns - 1)); }
  int Row(std::int64_t y) const { return static_cast<int>(std::clamp<std::int64_t>(y >> kCellShift, 0, rows - 1)); }
  std::size_t Word(int w, int y) const { return static_cast<std::size_t>(y) * words + w; }
  // The bits of columns x0..x1 that fall in word w.
  static std::uint64_t Span(int w, int x0, int x1) {
    const int from = std::max(x0 - w * 64, 0), to = std::min(x1 - w * 64, 63);
    const std::uint64_t upTo = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
    return upTo & (~std::uint64_t{0} << from);
  }
  int columns = 1, rows = 1, words = 1;
  bool everywhere = false;
  std::vector<std::uint64_t> bits;
};

// A picture or colour fill drawn whole, from what the walk read of it (its look), without
// reading the sprite: a fill's look holds its shape and colour.
void PaintPiecewiseKindWhole(CKelGraphics& g, const kel::DrawnLook& look) {
  if (look.kind == kel::LookKind::Colour) {
    g.FillRectangle(look.where[0], look.where[1], look.where[2], look.where[3],
                    static_cast<unsigned char>(look.detail >> 16), static_cast<unsigned char>(look.detail >> 8),
                    static_cast<unsigned char>(look.detail));
    return;
  }
  CKelTga* tga = look.kind == kel::LookKind::Tga ? static_cast<CKelTga*>(const_cast<void*>(look.resource)) : nullptr;
  CKelBitmap* bitmap =
      look.kind == kel::LookKind::Bitmap ? static_cast<CKelBitmap*>(const_cast<void*>(look.resource)) : nullptr;
  const CKelRect& r = look.area;
  kel::PaintPicturePiece(g, tga, bitmap, look.alpha, r.X, r.Y, look.SrcX(), look.SrcY(), r.Width, r.Height);
}

// Each sprite's turn: whole when its Zang is set, in pieces when it is an unchanged picture or
// colour fill, else nothing; its Zang is 0 afterwards. A pointer listed twice (only a list the
// host wrote can hold one) is drawn whole only once: its own flag, cleared by the first turn,
// decides. A picture or fill drawn whole is drawn from its entry and look; the sprite is only
// written, and is asked for ahead of its turn, as in a long list it has left the cache since
// the walk.
void PaintScene(CKelGraphics& g, const kel::SceneScratch& scratch, const DirtyCells& cells) {
  constexpr std::size_t kAhead = 16;
  const std::size_t n = scratch.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && scratch.entries[i + kAhead].zang) __builtin_prefetch(scratch.entries[i + kAhead].sprite, 1);
    const kel::SceneEntry& entry = scratch.entries[i];
    CKelSprite* sprite = entry.sprite;
    if (entry.zang && (scratch.listWasOwn || sprite->IsZang() != 0)) {
      if (entry.pieces) {
        PaintPiecewiseKindWhole(g, scratch.looks[i]);
      } else {
        kel::PaintWhole(g, sprite);
      }
      sprite->SetZang(0);
    } else if (entry.pieces && cells.Reached(entry.placement)) {
      PaintPieces(g, scratch.dirtyEdges, entry);
    }
  }
}

void DrawSceneFast(CKelGraphics& g, kel::SpriteList& list, CKelZang& zang, kel::SceneBook& book) {
  kel::SceneScratch& scratch = book.scratch;
  kel::PrepareScene(list, zang, book);
  // The dirty list does not change while the sprites are drawn.
  EdgesOf(zang, scratch.dirtyEdges);
  DirtyCells cells;
  cells.Mark(scratch.dirtyEdges, static_cast<int>(g.GetWidth()), static_cast<int>(g.GetHeight()));
  PaintScene(g, scratch, cells);
  kel::RecordDrawn(list, scratch.looks, scratch.rows, scratch.marks, book);
}

}  // namespace

void CKelGraphics::DrawSprite() {
  kel::SceneBook& book = scene.Book();
  if (kel::ActiveScenePath() == kel::ScenePath::Reference) {
    kel::DrawSceneReference(*this, *book.list, zangList, book);
  } else {
    DrawSceneFast(*this, *book.list, zangList, book);
  }
  book.TrimScratch();
  if (memDC != nullptr) DrawDC();
}
