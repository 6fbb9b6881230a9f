#pragma once
// SceneBook: one surface's private scene bookkeeping. It knows every sprite that holds a seat
// for it (those its list holds, as far as the surface has seen the list), what the last redraw
// drew of each listed sprite, in drawing order, keeps the areas of sprites destroyed while
// listed until the next redraw repaints them, and owns the working memory of the redraw, so
// that memory goes with the surface and shrinks after a large frame.
//
// The surface's list notes every access through which a host may change it (kel::Observed).
// Invariant while it is not marked (ListIsOwn): every listed sprite holds a seat, no seated
// sprite was taken off behind the surface's back, and the sprite at list position
// i < drawn.size() is drawn[i].sprite. The surface's own changes keep that true; a redraw
// settles the list when it has recorded what it drew.
#include <cstdint>
#include <vector>

#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/KelObserved.h>

#include "geometry/observed_access_p.h"
#include "sprite/scene_prepare_p.h"
#include "sprite/sprite_record_p.h"

namespace kel {

class SceneBook {
 public:
  explicit SceneBook(Observed<SpriteList>* spriteList)
      : observed(spriteList), list(&ObservedAccess::Own(*spriteList)) {}
  SceneBook(const SceneBook&) = delete;
  SceneBook& operator=(const SceneBook&) = delete;
  // Every seated sprite loses its seat; the sprites themselves are the host's.
  ~SceneBook() { UnseatAll(); }

  // Takes every sprite's seat away and forgets what was drawn (ClearSprite, assignment,
  // destruction); areas left by destroyed sprites stay due.
  void UnseatAll();
  // True when the list is as the surface's own operations left it: not marked since it was
  // last settled.
  bool ListIsOwn() const { return !ObservedAccess::Changed(*observed); }
  // What the book keeps over the list matches it again (a redraw recorded it, or both were emptied).
  void SettleList() { ObservedAccess::Settle(*observed); }
  // The book's view of the list may no longer hold (a redraw is rewriting the list).
  void MarkList() { ObservedAccess::Mark(*observed); }
  // Seats every sprite of the list that has no seat yet (a host may write the list itself).
  void SeatListed();
  // Becomes what `source` knows of the same list: this surface's list is a copy of the source's
  // and shows the same back buffer, so each sprite's drawn look and rank carry over.
  void AdoptFrom(const SceneBook& source);
  // Called by a sprite's destructor: takes `sprite` off the list wherever it stands and keeps
  // the area it was last drawn in for the next redraw.
  void SpriteGone(CKelSprite* sprite);
  // Drops working memory that the last frame did not need (after a much larger frame).
  void TrimScratch();

  struct DrawnRow {
    CKelSprite* sprite;
    DrawnLook look;
  };

  // What AddSprite reported of the sprite it found at a list position in this frame (the
  // areas are dirty already), kept by position so that the redraw reads it in list order
  // instead of following each sprite's record.
  struct Report {
    const CKelSprite* sprite;
    std::uint32_t epoch;
    CKelRect now, before;
  };
  void NoteReported(std::size_t position, const CKelSprite* sprite, const CKelRect& now, const CKelRect& before) {
    if (position >= reported.size()) reported.resize(position + 1);
    reported[position] = {sprite, epoch, now, before};
  }
  // True when AddSprite reported `area` for `sprite`, found at `position`, in this frame.
  bool ReportedNow(std::size_t position, const CKelSprite* sprite, const CKelRect& area) const {
    if (position >= reported.size()) return false;
    const Report& r = reported[position];
    return r.sprite == sprite && r.epoch == epoch && (area == r.now || area == r.before);
  }

  Observed<SpriteList>* observed;  // the surface's list, which notes the host's changes
  SpriteList* list;                 // the same list, for the surface's own reads and changes
  std::vector<DrawnRow> drawn;      // what the last redraw drew, in drawing order
  std::size_t cursor = 0;           // where AddSprite looks first: after the sprite it last found
  std::vector<CKelSprite*> seated;  // every sprite with a seat here, in seat order
  std::vector<CKelRect> gone;       // last areas of sprites destroyed while seated
  std::vector<Report> reported;     // by list position
  std::uint32_t frame = 0;          // redraws run, for SceneSeat::seenFrame
  std::uint32_t epoch = 1;          // InitSprite calls plus one, for Report::epoch
  SceneScratch scratch;
};

}  // namespace kel
