#pragma once
// What the surface's sprite list and scene pass read and keep inside a sprite: its list slots
// (where a list last held it) and the fields the pass reads in bulk.
#include <cstddef>
#include <vector>

#include <kelimage/CKelSprite.h>

struct KelSpriteAccess {
  using List = std::vector<CKelSprite*>;

  // Where `list` holds `sprite`, or list.size() when it does not. Exact: a slot is trusted only
  // when the list still holds the sprite at that index; a sprite never listed anywhere cannot
  // be in any list (lists receive pointers only by AddSprite or by copying another list);
  // otherwise the list is searched.
  static std::size_t ListedAt(const List& list, CKelSprite* sprite);
  // Remembers that `list` holds `sprite` at `index`.
  static void NoteListed(const List& list, CKelSprite* sprite, std::size_t index);
  // Forgets the slot of `list`, if any.
  static void NoteUnlisted(const List& list, CKelSprite* sprite);

  static bool DrawnOnlyWhole(const CKelSprite& s) {
    return s.font != nullptr || s.pen != nullptr || s.brush != nullptr || s.color != nullptr;
  }
  static bool IsImage(const CKelSprite& s) { return s.tga != nullptr || s.bitmap != nullptr; }
  static int Update(const CKelSprite& s) { return s.update; }
  static int Sort(const CKelSprite& s) { return s.sort; }

  // Asks the cache for the part of a sprite that the list and the pass read (its placement,
  // flags, kind pointers, keys and slots: the members before the text), ahead of its use.
  static void Prefetch(const CKelSprite* s) {
    const char* head = reinterpret_cast<const char*>(s);
    const char* text = reinterpret_cast<const char*>(&s->stringA);
    for (const char* line = head; line < text; line += 64) __builtin_prefetch(line);
  }
  // Prefetches the sprite a few places after `index` in a walk over `list`: far enough ahead to
  // cover a page walk and a memory read per sprite.
  static void PrefetchAhead(const List& list, std::size_t index) {
    constexpr std::size_t kAhead = 16;
    if (index + kAhead < list.size()) Prefetch(list[index + kAhead]);
  }
};
