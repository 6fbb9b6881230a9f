#pragma once
// The bookkeeping steps of the scene pass, apart from the drawing so that they can be tested
// and measured on their own.
#include <cstddef>
#include <vector>

#include <kelimage/CKelSprite.h>
#include <kelimage/CKelZang.h>

namespace kel {

using SpriteList = std::vector<CKelSprite*>;

// Takes off the list every sprite whose update mark is 0, reporting its newRect and then its
// oldRect as dirty; the others keep their order.
void RemoveNotUpdated(SpriteList& list, CKelZang& zang);

// Sorts by key with the Shell sort of halving gaps (gap n/2, n/4, ..., 1; within a gap an
// insertion by adjacent swaps while the left key is strictly greater). Not stable: with keys
// A0 B1 C0 D0 the result is A D C B. The order this leaves for equal keys is part of the
// contract, so the procedure is exactly this one.
void ShellSortByKey(SpriteList& list);

// The same Shell sort on bare keys with their items, the form the sprite list sort runs on.
struct KeyedSprite {
  int key;
  CKelSprite* sprite;
};
void ShellSortKeyed(KeyedSprite* items, std::ptrdiff_t count);

// Remembers every sprite's index in the list (after a reorder).
void NoteListIndices(const SpriteList& list);

// Marks whole-only sprites (text, pen, brush, colour) with Zang 0 that meet the dirty region:
// each gets Zang 1 and its newRect joins the region, which may bring in further sprites. The
// sprites are marked, and their rectangles added, in the order of the plain form that restarts
// from the front after every mark: always the earliest unmarked sprite that meets the region.
void PropagateDirty(SpriteList& list, CKelZang& zang);

}  // namespace kel
