#pragma once
// The scene pass's ordering and propagation written out plainly, step by step, as the models
// that the faster forms in src/sprite are proven against.
#include <utility>
#include <vector>

#include <kelimage/CKelSprite.h>
#include <kelimage/CKelZang.h>

namespace keltest {

// Shell sort by key with halving gaps; equal keys are never swapped by one comparison.
inline void LiteralShellSort(std::vector<CKelSprite*>& list) {
  const int n = static_cast<int>(list.size());
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0 && list[j]->GetSort() > list[j + gap]->GetSort(); j -= gap) {
        std::swap(list[j], list[j + gap]);
      }
    }
  }
}

// Text, pen, brush and colour sprites can only be drawn whole.
inline bool WholeOnly(CKelSprite* s) {
  return s->GetFont() != nullptr || s->GetPen() != nullptr || s->GetBrush() != nullptr || s->GetColor() != nullptr;
}

// Marks the first whole-only sprite that meets a dirty rectangle, dirties its placement, and
// starts again from the front until a whole walk marks nothing.
inline void LiteralPropagate(std::vector<CKelSprite*>& list, CKelZang& zang) {
  for (bool marked = true; marked;) {
    marked = false;
    for (CKelSprite* s : list) {
      if (!WholeOnly(s) || s->IsZang()) continue;
      for (CKelRect& dirty : zang.rectList) {
        if (dirty.CheckSuperpose(*s->GetNewRect()) != 1) continue;
        CKelRect placement = *s->GetNewRect();
        zang.AddRect(placement);
        s->SetZang(1);
        marked = true;
        break;
      }
      if (marked) break;
    }
  }
}

}  // namespace keltest
