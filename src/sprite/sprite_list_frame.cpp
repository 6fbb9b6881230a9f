// The surface's sprite list: one frame is InitSprite, AddSprite from the bottom of the scene to
// the top, DrawSprite. AddSprite hands out the frame's keys in call order, lists new sprites
// (which are then drawn whole) and reports the old and new area of new or moved sprites.
// Every sprite the list holds has a seat in the surface's book, which is how a destroyed
// sprite finds the lists it must leave.
#include <algorithm>
#include <climits>
#include <cstdint>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

#include "sprite/scene_book_p.h"
#include "surface/diagnostics_p.h"

namespace {

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// One pixel further, saturating at INT_MAX rather than overflowing.
int NextPixel(int v) { return v == INT_MAX ? v : v + 1; }

// Where the list holds `sprite`, or list.size(). Every answer is read off the list itself: first
// at the place after the sprite found last (hosts add their sprites in about the order of the
// list), then at the place the sprite's seat remembers (list changes move sprites), and
// otherwise by a search.
std::size_t ListedAt(const std::vector<CKelSprite*>& list, CKelSprite* sprite, kel::SceneBook& book) {
  std::size_t found = book.cursor;
  if (found >= list.size() || list[found] != sprite) {
    kel::SceneSeat* seat = kel::SpriteRecord::SeatIn(sprite, book);
    if (seat != nullptr && seat->listHint < list.size() && list[seat->listHint] == sprite) {
      found = seat->listHint;
    } else {
      found = static_cast<std::size_t>(std::find(list.begin(), list.end(), sprite) - list.begin());
      if (found == list.size()) return found;
      kel::SpriteRecord::Seat(sprite, book).listHint = static_cast<std::uint32_t>(found);
    }
  }
  book.cursor = found + 1;
  return found;
}

}  // namespace

void CKelGraphics::AddSprite(CKelSprite* sprite) {
  if (sprite == nullptr) return;
  kel::SceneBook& book = scene.Book();
  kel::SpriteList& list = *book.list;
  const bool reports = sprite->IsZang() != 0;
  if (reports) kel::ReportPlacement(zangList, *sprite);
  // Edges in 64 bits: x + width cannot overflow.
  const CKelRect& r = *sprite->GetNewRect();
  if (static_cast<std::int64_t>(r.X) + r.Width < 0 || r.X >= width) return;
  if (static_cast<std::int64_t>(r.Y) + r.Height < 0 || r.Y >= height) return;
  sprite->SetSort(sortCounter);
  // Keys wrap instead of overflowing after 2^31 additions without an InitSprite.
  sortCounter = static_cast<int>(static_cast<unsigned int>(sortCounter) + 1u);
  sprite->SetUpdate(1);
  const std::size_t listedAt = ListedAt(list, sprite, book);
  if (listedAt != list.size()) {
    if (reports) book.NoteReported(listedAt, sprite, *sprite->GetNewRect(), *sprite->GetOldRect());
    // Hosts add their sprites in about the order of the list, so the sprites listed a little
    // further on are likely the next to be placed and added: ask the cache for them now.
    kel::SpriteRecord::PrefetchAhead<true>(list, listedAt);
    return;
  }
  sprite->SetZang(1);
  list.push_back(sprite);
  book.cursor = list.size();
  kel::SpriteRecord::Seat(sprite, book).listHint = static_cast<std::uint32_t>(list.size() - 1);
  kel::ReportPlacement(zangList, *sprite);
  book.NoteReported(list.size() - 1, sprite, *sprite->GetNewRect(), *sprite->GetOldRect());
}

void CKelGraphics::AddSprite(CKelSprite* sprite, int x, int y, int w, int h, int srcX, int srcY,
                             unsigned char alpha) {
  if (sprite == nullptr) return;
  sprite->SetRect(x, y, w, h, srcX, srcY, alpha);
  AddSprite(sprite);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, int x, int y, unsigned char alpha) {
  if (sprite == nullptr) return;
  sprite->SetRect(x, y, alpha);
  AddSprite(sprite);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, int x, int y, int w, int h, char* text, Gdiplus::Color& color,
                             Gdiplus::StringAlignment alignment) {
  if (sprite == nullptr) return;
  kel::LogIfNoFont(nowFont, text);
  sprite->Init(nowFont, const_cast<char*>(TextOrEmpty(text)), color, alignment);
  sprite->SetRect(x, y, w, h, 0, 0, 255);
  AddSprite(sprite);
}

// The shadow is added first, one pixel right and down, so it gets the lower key and lies under.
void CKelGraphics::AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int w, int h, char* text,
                             Gdiplus::Color& color, Gdiplus::Color& shadowColor, Gdiplus::StringAlignment alignment) {
  if (shadow == nullptr) return;
  kel::LogIfNoFont(nowFont, text);
  char* narrow = const_cast<char*>(TextOrEmpty(text));
  shadow->Init(nowFont, narrow, shadowColor, alignment);
  shadow->SetRect(NextPixel(x), NextPixel(y), w, h, 0, 0, 255);
  AddSprite(shadow);
  if (sprite == nullptr) return;
  sprite->Init(nowFont, narrow, color, alignment);
  sprite->SetRect(x, y, w, h, 0, 0, 255);
  AddSprite(sprite);
}

// Also seats what the host put on the list itself, so that it too leaves the list when it is
// destroyed.
void CKelGraphics::InitSprite() {
  kel::SceneBook& book = scene.Book();
  const kel::SpriteList& list = *book.list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    kel::SpriteRecord::PrefetchMarkAhead(list, i);
    list[i]->SetUpdate(0);
  }
  if (!book.ListIsOwn()) book.SeatListed();
  book.cursor = 0;
  sortCounter = 0;
  zangList.ClearRect();
  ++book.epoch;
}

// Only the list's storage goes; the sprites, the dirty list and the keys stay as they were, and
// so does what the sprites last drew.
void CKelGraphics::ClearSprite() {
  kel::SceneBook& book = scene.Book();
  std::vector<CKelSprite*>().swap(*book.list);
  book.UnseatAll();
  book.SettleList();
}
