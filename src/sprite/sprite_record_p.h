#pragma once
// SpriteRecord: what the surfaces that list a sprite know of it, behind the sprite's one
// private pointer. For each such surface (its scene book) the sprite holds a seat: where that
// surface's list held it when last seen. The record also carries a look version that every
// Init and assignment advances, so that a redraw can tell a changed text, text colour or
// alignment from an unchanged one without comparing texts.
//
// Guarantees: a sprite has at most one seat per book, and a book lists exactly the sprites that
// hold a seat for it (SceneBook::seated, each seat knowing its index there). The destructor of a
// sprite takes it off every list of a book it has a seat in and leaves its last drawn area to
// that book for the next redraw.
#include <cstdint>
#include <cstring>
#include <vector>

#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>

namespace kel {

class SceneBook;

// The kinds of drawing a sprite can have, in the order the pass tests a sprite's pointers.
enum class LookKind : unsigned char { Text, Pen, Brush, Colour, Tga, Bitmap, None };

// Texts, pen shapes and hatch fills are drawn whole; colour fills and pictures may be drawn in
// pieces.
inline bool IsPicture(LookKind kind) { return kind == LookKind::Tga || kind == LookKind::Bitmap; }
inline bool IsWholeOnly(LookKind kind) { return kind < LookKind::Colour; }
inline bool IsDrawnInPieces(LookKind kind) { return kind >= LookKind::Colour && kind <= LookKind::Bitmap; }

// What a sprite showed when a surface last drew it: every input of its drawing that can change
// while the sprite stays listed. `area` bounds every pixel the drawing may have set.
struct DrawnLook {
  CKelRect area;
  const void* resource;  // the kind pointer that is set (picture, pen, brush, colour, font)
  // Pictures: the source offset (srcX, srcY); pen, brush and colour: the shape (penX, penY,
  // penWidth, penHeight); text: unused.
  int where[4];
  std::uint32_t detail;  // text: the record's look version (text, colour, alignment); pen and
                         // colour sprites: the colour; pictures: the picture's count of edits
  float penSize;         // width of a pen
  LookKind kind;
  unsigned char alpha;   // pictures only; 255 for the others
  unsigned char box;     // pens: 1 for a rectangle outline, 0 for a line
  unsigned char unused[5];  // spelled out, so that no byte is padding and the bytes are the value

  int SrcX() const { return where[0]; }
  int SrcY() const { return where[1]; }

  // Byte equality: every look is built from a zeroed one (LookOf), and a pen width of -0 or
  // NaN only ever counts as a change, never as no change.
  bool operator==(const DrawnLook& o) const { return std::memcmp(this, &o, sizeof(DrawnLook)) == 0; }
  bool operator!=(const DrawnLook& o) const { return !(*this == o); }
};
// A drawn-table row (sprite pointer and look) fills one cache line.
static_assert(sizeof(DrawnLook) == 56, "DrawnLook has padding: its bytes would not be its value");

// A sprite as one surface knows it. What the surface last drew of it is not here but in the
// surface's book, in drawing order, so that a redraw reads it without visiting every record.
struct SceneSeat {
  SceneBook* book;
  std::uint32_t bookIndex;  // place in book->seated
  std::uint32_t listHint;   // where the book's list held the sprite when last seen (a hint only)
  std::uint32_t seenFrame;  // the book's frame count when a redraw last found it listed
};

class SpriteRecord {
 public:
  // The sprite's seat in `book`, or null.
  static SceneSeat* SeatIn(CKelSprite* sprite, const SceneBook& book) {
    SpriteRecord* r = sprite->record;
    if (r == nullptr) return nullptr;
    for (SceneSeat& seat : r->seats) {
      if (seat.book == &book) return &seat;
    }
    return nullptr;
  }
  // The sprite's seat in `book`, made (not drawn, no hint) when it has none.
  static SceneSeat& Seat(CKelSprite* sprite, SceneBook& book);
  // Takes the sprite's seat in `book` away, if any.
  static void Unseat(CKelSprite* sprite, SceneBook& book);
  // The picture, text or colour changed: no surface's drawing of it is current any more.
  static void LookChanged(CKelSprite* sprite) {
    if (sprite->record != nullptr) ++sprite->record->version;
  }
  // Called by the destructor: off every list, last areas left to the books, record released.
  static void SpriteGone(CKelSprite* sprite);

  // What drawing the sprite now would use, and the pixels it could touch.
  static DrawnLook LookOf(const CKelSprite& s);
  // The same, written into `look` (the fast walk fills its array in place).
  static void LookInto(const CKelSprite& s, DrawnLook& look);

  // Text, pens and brushes cannot be drawn in pieces: one that meets the dirty region is drawn
  // whole, and its whole area becomes dirty in turn.
  static bool DrawnOnlyWhole(const CKelSprite& s) { return s.font != nullptr || s.pen != nullptr || s.brush != nullptr; }
  // Pictures and opaque colour fills: a piece drawn over a dirty rectangle sets the pixels a
  // whole drawing sets there, so an unchanged one is drawn only where the region meets it.
  static bool DrawnInPieces(const CKelSprite& s) {
    return !DrawnOnlyWhole(s) && (s.color != nullptr || s.tga != nullptr || s.bitmap != nullptr);
  }
  static int Update(const CKelSprite& s) { return s.update; }
  static int Sort(const CKelSprite& s) { return s.sort; }

  // Asks the cache for the part of a sprite that the list and the pass read: its placement,
  // flags, kind pointers, keys and record pointer, the members before the shape; with write
  // intent for walks that store into every sprite (InitSprite, the host's AddSprite calls).
  template <bool forWrite = false>
  static void Prefetch(const CKelSprite* s) {
    const char* head = reinterpret_cast<const char*>(s);
    const char* last = reinterpret_cast<const char*>(&s->box) - 1;
    for (const char* line = head; line < last; line += 64) __builtin_prefetch(line, forWrite ? 1 : 0);
    __builtin_prefetch(last, forWrite ? 1 : 0);
  }
  // Prefetches the sprite a few places after `index` in a walk over `list`: far enough ahead to
  // cover a page walk and a memory read per sprite.
  template <bool forWrite = false>
  static void PrefetchAhead(const std::vector<CKelSprite*>& list, std::size_t index) {
    constexpr std::size_t kAhead = 16;
    if (index + kAhead < list.size()) Prefetch<forWrite>(list[index + kAhead]);
  }
  // The same for a walk that only sets the update mark: one line per sprite.
  static void PrefetchMarkAhead(const std::vector<CKelSprite*>& list, std::size_t index) {
    constexpr std::size_t kAhead = 32;
    if (index + kAhead < list.size()) __builtin_prefetch(&list[index + kAhead]->update, 1);
  }

 private:
  std::uint32_t version = 0;
  std::vector<SceneSeat> seats;
};

}  // namespace kel
