// SceneBook: a surface's seats, the areas destroyed sprites left, and the pass's working memory;
// and the surface's handle to it.
#include "sprite/scene_book_p.h"

#include <algorithm>

#include <kelimage/CKelGraphics.h>

namespace kel {

void SceneBook::UnseatAll() {
  while (!seated.empty()) SpriteRecord::Unseat(seated.back(), *this);
  std::vector<CKelSprite*>().swap(seated);
  std::vector<DrawnRow>().swap(drawn);
  cursor = 0;
}

void SceneBook::SeatListed() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    SceneSeat& seat = SpriteRecord::Seat((*list)[i], *this);
    seat.listHint = static_cast<std::uint32_t>(i);
  }
}

void SceneBook::AdoptFrom(const SceneBook& source) {
  UnseatAll();
  gone = source.gone;
  frame = source.frame;
  epoch = source.epoch;
  drawn = source.drawn;
  reported = source.reported;
  ObservedAccess::SettleAs(*observed, *source.observed);
  SeatListed();
  // Seated sprites the source knew but its list no longer holds are seated here too, so that a
  // redraw forgets them (and repaints what they drew) on this surface as on the source.
  for (CKelSprite* sprite : source.seated) {
    if (SpriteRecord::SeatIn(sprite, *this) == nullptr) SpriteRecord::Seat(sprite, *this);
  }
  for (CKelSprite* sprite : seated) {
    if (const SceneSeat* theirs = SpriteRecord::SeatIn(sprite, source)) {
      SceneSeat& mine = *SpriteRecord::SeatIn(sprite, *this);
      mine.seenFrame = theirs->seenFrame;
    }
  }
}

// Erasing keeps the order of the others. Every place is searched: a list written by the host may
// hold a pointer more than once.
void SceneBook::SpriteGone(CKelSprite* sprite) {
  list->erase(std::remove(list->begin(), list->end(), sprite), list->end());
  auto row = drawn.begin();
  for (auto it = drawn.begin(); it != drawn.end(); ++it) {
    if (it->sprite != sprite) {
      *row++ = *it;
      continue;
    }
    const CKelRect& area = it->look.area;
    if (area.Width > 0 && area.Height > 0) gone.push_back(area);
  }
  drawn.erase(row, drawn.end());
  if (cursor > list->size()) cursor = list->size();
}

namespace {

// A vector whose capacity is far beyond what the last frame used gives the surplus back.
template <typename T>
void Trim(std::vector<T>& v) {
  constexpr std::size_t kKeep = 4096;
  if (v.capacity() <= kKeep || v.capacity() <= 4 * v.size()) return;
  std::vector<T> smaller;
  smaller.reserve(v.size());
  smaller.assign(v.begin(), v.end());
  v.swap(smaller);
}

}  // namespace

void SceneBook::TrimScratch() {
  Trim(scratch.entries);
  Trim(scratch.permuted);
  Trim(scratch.keys);
  Trim(scratch.looks);
  Trim(scratch.permutedLooks);
  Trim(scratch.rows);
  Trim(scratch.marks);
  Trim(scratch.candidates);
  Trim(scratch.clear);
  Trim(scratch.meeting);
  Trim(scratch.dirtyEdges);
  Trim(seated);
  Trim(gone);
  // Reports are read by the redraw of their own frame only; keeping one per listed place spares
  // clearing them every frame.
  if (reported.size() > list->size()) reported.resize(list->size());
  Trim(reported);
  Trim(drawn);
  Trim(*list);
}

}  // namespace kel

CKelGraphics::SceneHandle::SceneHandle(kel::Observed<std::vector<CKelSprite*>>* spriteList)
    : list(spriteList), book(nullptr) {}

CKelGraphics::SceneHandle::~SceneHandle() { delete book; }

kel::SceneBook& CKelGraphics::SceneHandle::MakeBook() {
  book = new kel::SceneBook(list);
  return *book;
}

// The surface's list has been assigned already (it is declared before the handle).
CKelGraphics::SceneHandle& CKelGraphics::SceneHandle::operator=(const SceneHandle& other) {
  if (this == &other) return *this;
  if (other.book != nullptr) {
    Book().AdoptFrom(*other.book);
  } else if (book != nullptr || !list->empty()) {
    Book().UnseatAll();
    book->gone.clear();
    book->SeatListed();  // the assignment marked the list: the next redraw takes it as the host's
  }
  return *this;
}
