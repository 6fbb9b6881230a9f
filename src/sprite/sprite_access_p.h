#pragma once
// What the surface's sprite list and scene pass read and keep inside a sprite: its list slots
// (where a list last held it) and the fields the pass reads in bulk.
#include <cstddef>
#include <vector>

#include <kelimage/CKelSprite.h>

struct KelSpriteAccess {
  using List = std::vector<CKelSprite*>;

  // 1 when `list` holds `sprite`. Exact: a slot is trusted only when the list still holds the
  // sprite at that index; a sprite never listed anywhere cannot be in any list (lists receive
  // pointers only by AddSprite or by copying another list); otherwise the list is searched.
  static bool IsListed(const List& list, CKelSprite* sprite);
  // Remembers that `list` holds `sprite` at `index`.
  static void NoteListed(const List& list, CKelSprite* sprite, std::size_t index);
  // Forgets the slot of `list`, if any.
  static void NoteUnlisted(const List& list, CKelSprite* sprite);

  static bool DrawnOnlyWhole(const CKelSprite& s) {
    return s.font != nullptr || s.pen != nullptr || s.brush != nullptr || s.color != nullptr;
  }
  static int Update(const CKelSprite& s) { return s.update; }
  static int Sort(const CKelSprite& s) { return s.sort; }
};
