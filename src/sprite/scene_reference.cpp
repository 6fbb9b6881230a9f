// The plain step-by-step scene redraw: the reference of the fast pass (scene_redraw.cpp).
#include "sprite/scene_reference_p.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "sprite/scene_book_p.h"
#include "sprite/scene_paint_p.h"

namespace kel {

// Shell sort by key with halving gaps; equal keys are never swapped by one comparison.
void LiteralShellSort(SpriteList& list) {
  const int n = static_cast<int>(list.size());
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0 && list[j]->GetSort() > list[j + gap]->GetSort(); j -= gap) {
        std::swap(list[j], list[j + gap]);
      }
    }
  }
}

// Marks the first whole-only sprite whose paint area meets a dirty rectangle, dirties that area,
// and starts again from the front until a whole walk marks nothing.
void LiteralPropagate(SpriteList& list, CKelZang& zang) {
  for (bool marked = true; marked;) {
    marked = false;
    for (CKelSprite* s : list) {
      if (!SpriteRecord::DrawnOnlyWhole(*s) || s->IsZang()) continue;
      CKelRect area = PaintArea(*s);
      for (CKelRect dirty : std::as_const(zang.rectList)) {
        if (dirty.CheckSuperpose(area) != 1) continue;
        zang.AddRect(area);
        s->SetZang(1);
        marked = true;
        break;
      }
      if (marked) break;
    }
  }
}

void DrawSceneReference(CKelGraphics& g, SpriteList& list, CKelZang& zang, SceneBook& book) {
  // Where AddSprite found each sprite (a pointer listed twice keeps its first place).
  std::unordered_map<const CKelSprite*, std::uint32_t> listedAt;
  for (std::size_t i = 0; i < list.size(); ++i) listedAt.emplace(list[i], static_cast<std::uint32_t>(i));
  std::vector<std::uint32_t> rows;
  RemoveNotUpdated(list, zang, book, rows, nullptr, nullptr);
  LiteralShellSort(list);
  rows = DrawnRows(list, book);
  std::vector<std::uint32_t> positions;
  for (CKelSprite* s : list) positions.push_back(listedAt[s]);
  std::vector<DrawnLook> looks;
  for (CKelSprite* s : list) looks.push_back(SpriteRecord::LookOf(*s));
  std::vector<unsigned char> zangs, marks;
  for (CKelSprite* s : list) zangs.push_back(s->IsZang() != 0 ? 1 : 0);
  MarkChanges(list, zang, book, rows, positions, looks, zangs, marks);
  LiteralPropagate(list, zang);
  for (CKelSprite* s : list) {
    if (s->IsZang()) {
      PaintWhole(g, s);
    } else if (SpriteRecord::DrawnInPieces(*s)) {
      for (const CKelRect& dirty : std::as_const(zang.rectList)) PaintPieceUnder(g, s, *s->GetNewRect(), dirty);
    }
    s->SetZang(0);
  }
  RecordDrawn(list, looks, rows, marks, book);
}

}  // namespace kel
