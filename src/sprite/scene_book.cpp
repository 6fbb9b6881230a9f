// SceneBook: a surface's seats, the areas destroyed sprites left, and the pass's working memory;
// and the surface's handle to it.
#include "sprite/scene_book_p.h"

#include <algorithm>

#include <kelimage/CKelGraphics.h>

namespace kel {

void SceneBook::UnseatAll() {
  while (!seated.empty()) KelSpriteRecord::Unseat(seated.back(), *this);
  std::vector<CKelSprite*>().swap(seated);
}

void SceneBook::SeatListed() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    KelSceneSeat& seat = KelSpriteRecord::Seat((*list)[i], *this);
    seat.listHint = static_cast<std::uint32_t>(i);
  }
}

void SceneBook::AdoptFrom(const SceneBook& source) {
  UnseatAll();
  gone = source.gone;
  frame = source.frame;
  for (std::size_t i = 0; i < list->size(); ++i) {
    CKelSprite* sprite = (*list)[i];
    KelSceneSeat& seat = KelSpriteRecord::Seat(sprite, *this);
    if (const KelSceneSeat* theirs = KelSpriteRecord::SeatIn(sprite, source)) {
      seat.drawnRank = theirs->drawnRank;
      seat.seenFrame = theirs->seenFrame;
      seat.drawn = theirs->drawn;
    }
    seat.listHint = static_cast<std::uint32_t>(i);
  }
}

// Erasing keeps the order of the others. Every place is searched: a list written by the host may
// hold a pointer more than once.
void SceneBook::SpriteGone(CKelSprite* sprite, const KelSceneSeat& seat) {
  list->erase(std::remove(list->begin(), list->end(), sprite), list->end());
  const CKelRect& area = seat.drawn.area;
  if (seat.drawnRank != KelSceneSeat::kNotDrawn && area.Width > 0 && area.Height > 0) gone.push_back(area);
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
  Trim(scratch.marks);
  Trim(scratch.candidates);
  Trim(scratch.clear);
  Trim(scratch.meeting);
  Trim(scratch.dirtyEdges);
  Trim(seated);
  Trim(gone);
  Trim(*list);
}

}  // namespace kel

CKelGraphics::SceneHandle::SceneHandle(std::vector<CKelSprite*>* spriteList) : list(spriteList), book(nullptr) {}

CKelGraphics::SceneHandle::~SceneHandle() { delete book; }

kel::SceneBook& CKelGraphics::SceneHandle::Book() {
  if (book == nullptr) book = new kel::SceneBook(list);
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
    book->SeatListed();
  }
  return *this;
}
