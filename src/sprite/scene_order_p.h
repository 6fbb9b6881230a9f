#pragma once
// The bookkeeping steps of the scene pass, apart from the drawing so that they can be tested
// and measured on their own.
//
// A sprite object is several kilobytes (its wide text buffer), so a walk over a large list
// touches a new page per sprite. The pass therefore reads what its steps need of each sprite
// in one walk into a compact array of entries, one per listed sprite and parallel to the list,
// and works on that array; it visits a sprite again only to draw it or to change it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelZang.h>

namespace kel {

using SpriteList = std::vector<CKelSprite*>;

// What the pass reads of one listed sprite. Nothing outside the pass runs between the walk
// that fills an entry and the drawing, and the pass itself changes only Zang (through
// MarkWhole), so an entry stays equal to its sprite throughout.
struct SceneEntry {
  CKelSprite* sprite;
  CKelRect placement;        // newRect
  int key;                   // sort
  std::uint32_t listIndex;   // position in the list before the sort (its list slot)
  bool zang;
  bool wholeOnly;            // text, pen, brush or colour: never drawn in pieces
  bool image;                // TGA or bitmap (and none of the above)
};
using SceneEntries = std::vector<SceneEntry>;

// Steps 1-3 of the pass: removal, ordering and dirty propagation. Afterwards `list` holds the
// kept sprites in key order and `entries` is parallel to it.
void PrepareScene(SpriteList& list, CKelZang& zang, SceneEntries& entries);

// Takes off the list every sprite whose update mark is 0, reporting its newRect and then its
// oldRect as dirty; the others keep their order and get an entry each.
void RemoveNotUpdated(SpriteList& list, CKelZang& zang, SceneEntries& entries);
void RemoveNotUpdated(SpriteList& list, CKelZang& zang);

// Sorts by key with the Shell sort of halving gaps (gap n/2, n/4, ..., 1; within a gap an
// insertion by adjacent swaps while the left key is strictly greater). Not stable: with keys
// A0 B1 C0 D0 the result is A D C B. The order this leaves for equal keys is part of the
// contract, so the procedure is exactly this one.
void ShellSortByKey(SpriteList& list, SceneEntries& entries);
void ShellSortByKey(SpriteList& list);

// The same Shell sort on bare keys with an index, the form the sort runs on.
struct KeyedIndex {
  int key;
  std::uint32_t index;
};
void ShellSortKeyed(KeyedIndex* items, std::ptrdiff_t count);

// Marks whole-only sprites (text, pen, brush, colour) with Zang 0 that meet the dirty region:
// each gets Zang 1 and its newRect joins the region, which may bring in further sprites. The
// sprites are marked, and their rectangles added, in the order of the plain form that restarts
// from the front after every mark: always the earliest unmarked sprite that meets the region.
void PropagateDirty(SceneEntries& entries, CKelZang& zang);
void PropagateDirty(SpriteList& list, CKelZang& zang);

}  // namespace kel
