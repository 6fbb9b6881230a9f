#pragma once
// The steps of the scene redraw before any pixel is drawn: repaint what destroyed sprites left,
// take off the list what was not added again (and what the host took off it), sort by key, mark
// every sprite whose drawing differs from what this surface last drew of it, and spread the
// dirty region over the sprites that can only be drawn whole.
//
// A sprite object is several kilobytes (its wide text buffer), so a walk over a large list
// touches a new page per sprite. The fast steps therefore read what they need of each sprite in
// one walk into a compact array of entries, one per listed sprite and parallel to the list. The
// plain forms of the sort and the propagation (scene_reference.cpp) work on the list itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelZang.h>

#include "sprite/sprite_record_p.h"

namespace kel {

class SceneBook;
using SpriteList = std::vector<CKelSprite*>;

// What the pass reads of one listed sprite. Nothing outside the pass runs between the walk
// that fills an entry and the drawing, and the pass itself changes only Zang, which it keeps in
// step in both, so an entry stays equal to its sprite throughout.
struct SceneEntry {
  static constexpr std::uint32_t kNotDrawn = 0xffffffffu;
  CKelSprite* sprite;
  CKelRect placement;        // newRect of a picture; for the others the area they paint
  int key;                   // sort
  std::uint32_t row;         // its row in the book's drawn table, or kNotDrawn
  std::uint32_t listed;      // its place in the list as AddSprite found it (before removals)
  bool zang;
  bool wholeOnly;            // text, pen or brush: never drawn in pieces
  bool pieces;               // colour, TGA or bitmap (and none of the above): drawn in pieces
  bool same;                 // its look is the one of its row in the drawn table
};
using SceneEntries = std::vector<SceneEntry>;

// The same Shell sort on bare keys with an index, the form the fast sort runs on.
struct KeyedIndex {
  int key;
  std::uint32_t index;
};

// A dirty rectangle with its closed edges in 64 bits, for a quick rejection before the exact
// meeting test of the piecewise redraw.
struct DirtyEdges {
  const CKelRect* rect;
  std::int64_t left, top, right, bottom;
  bool upright;
};

// Working memory of the pass, owned by the surface's book and trimmed after large frames.
struct SceneScratch {
  SceneEntries entries;
  SceneEntries permuted;
  std::vector<KeyedIndex> keys;
  std::vector<DrawnLook> looks;
  std::vector<DrawnLook> permutedLooks;
  std::vector<std::uint32_t> rows;
  std::vector<unsigned char> marks;
  std::vector<std::size_t> candidates;
  std::vector<std::size_t> clear;
  std::vector<std::size_t> meeting;
  std::vector<DirtyEdges> dirtyEdges;
  std::size_t wholeOnly = 0;  // entries of text, pen and brush sprites
  bool keysRising = false;    // the walk found the keys rising: the sort has nothing to do
  bool rowsRising = false;    // the walk found the drawn rows rising: no order changed
  bool listWasOwn = false;  // the list was the surface's own when the walk read it: no pointer twice
};

// Which form of the pass runs: the fast steps, or the plain step-by-step reference. Chosen once
// from the environment (KELIMAGE_REFERENCE=1 selects the reference, as for the pixel loops);
// tests and benchmarks may force either.
enum class ScenePath { Fast, Reference };
ScenePath ActiveScenePath();
void ForceScenePath(ScenePath path);

// The area a sprite's pass tests for overlap: newRect, widened for a pen wider than one pixel
// to every pixel its stroke can reach.
CKelRect PaintArea(const CKelSprite& sprite);

// Steps of the fast form, in order. PrepareScene runs them all: afterwards `list` holds the
// kept sprites in key order, `scratch.entries` and `scratch.looks` are parallel to it, and every
// sprite to be drawn whole has Zang set.
void PrepareScene(SpriteList& list, CKelZang& zang, SceneBook& book);

// Adds the areas left by sprites destroyed while listed, then takes off the list every sprite
// whose update mark is 0 (reporting its newRect, its oldRect and the area it was last drawn in)
// and forgets sprites the host took off the list (reporting the area they were last drawn in).
// The others keep their order; `rows` receives the drawn-table row of each (or
// SceneEntry::kNotDrawn) and, when `entries` is given, `entries` and `looks` an entry and a look
// each.
void RemoveNotUpdated(SpriteList& list, CKelZang& zang, SceneBook& book, std::vector<std::uint32_t>& rows,
                      SceneEntries* entries, std::vector<DrawnLook>* looks);

// Sorts by key with the Shell sort of halving gaps (gap n/2, n/4, ..., 1; within a gap an
// insertion by adjacent swaps while the left key is strictly greater). Not stable: with keys
// A0 B1 C0 D0 the result is A D C B. The order this leaves for equal keys is part of the
// contract, so the procedure is exactly this one.
// `looks` is permuted with the entries; true when the order changed.
bool ShellSortByKey(SpriteList& list, SceneEntries& entries, std::vector<DrawnLook>& looks, SceneScratch& scratch);
void ShellSortKeyed(KeyedIndex* items, std::ptrdiff_t count);
void ShellSortByKey(SpriteList& list);

// Marks, in list order, every sprite whose drawing differs from what this surface last drew of
// it: new to the surface, Zang set, another look (see DrawnLook), or an order against the
// sprites drawn with it that changed. A marked sprite gets Zang 1 and reports the area it was
// drawn in and the area it will be drawn in, unless AddSprite reported that area for it in this
// frame (it is dirty already). `rows`, `positions` (where AddSprite found each: its place in
// the list before removals), `looks` and `zangs` (each sprite's Zang flag) are parallel to the
// list; afterwards `marks` is 1 for every marked sprite, else 0.
void MarkChanges(const SpriteList& list, CKelZang& zang, SceneBook& book, const std::vector<std::uint32_t>& rows,
                 const std::vector<std::uint32_t>& positions, const std::vector<DrawnLook>& looks,
                 const std::vector<unsigned char>& zangs, std::vector<unsigned char>& marks);
// The same on the walk's entries, whose Zang flags, places and `same` flags stand in for `zangs`,
// `positions` and the look comparison; a marked entry's Zang becomes 1. `rowsRising`: the drawn
// rows are known to rise along the list, so no pair changed its order.
void MarkChangedEntries(const SpriteList& list, CKelZang& zang, SceneBook& book, const std::vector<std::uint32_t>& rows,
                        SceneEntries& entries, const std::vector<DrawnLook>& looks,
                        bool rowsRising, std::vector<unsigned char>& marks);

// Reports a sprite's newRect and then its oldRect to the dirty list, as the list would take
// them one after the other (in one step where that gives the same list).
void ReportPlacement(CKelZang& zang, CKelSprite& sprite);

// Marks whole-only sprites (text, pen, brush) with Zang 0 whose paint area meets the
// dirty region: each gets Zang 1 and its area joins the region, which may bring in further
// sprites. The sprites are marked, and their areas added, in the order of the plain form that
// restarts from the front after every mark: always the earliest unmarked sprite that meets the
// region.
void PropagateDirty(SceneEntries& entries, CKelZang& zang, SceneScratch& scratch);
void PropagateDirty(SpriteList& list, CKelZang& zang);

// After the drawing: what each listed sprite now shows on this surface, in drawing order; the
// list is now the surface's own.
// Rows that MarkChanges left unmarked and that keep their place are current already.
void RecordDrawn(const SpriteList& list, const std::vector<DrawnLook>& looks,
                 const std::vector<std::uint32_t>& rows, const std::vector<unsigned char>& marks, SceneBook& book);

// The drawn-table rows of the sprites of `list`, looked up by pointer (the plain form).
std::vector<std::uint32_t> DrawnRows(const SpriteList& list, const SceneBook& book);

// The plain forms (scene_reference.cpp).
void LiteralShellSort(SpriteList& list);
void LiteralPropagate(SpriteList& list, CKelZang& zang);

}  // namespace kel
