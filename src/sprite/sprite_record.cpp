// SpriteRecord: a sprite's seats in the surfaces' scene books, its look version, and what
// drawing it now would paint.
#include "sprite/sprite_record_p.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>

#include <kelimage/CKelColor.h>
#include <kelimage/CKelPen.h>

#include "image/picture_access_p.h"
#include "sprite/scene_book_p.h"
#include "sprite/scene_prepare_p.h"

namespace kel {

SceneSeat& SpriteRecord::Seat(CKelSprite* sprite, SceneBook& book) {
  if (SceneSeat* seat = SeatIn(sprite, book)) return *seat;
  if (sprite->record == nullptr) sprite->record = new SpriteRecord;
  SceneSeat seat{};
  seat.book = &book;
  seat.bookIndex = static_cast<std::uint32_t>(book.seated.size());
  seat.listHint = UINT32_MAX;
  book.seated.push_back(sprite);
  sprite->record->seats.push_back(seat);
  return sprite->record->seats.back();
}

// The book's list of seated sprites stays dense: the last one takes the leaver's place.
void SpriteRecord::Unseat(CKelSprite* sprite, SceneBook& book) {
  SpriteRecord* r = sprite->record;
  if (r == nullptr) return;
  for (std::size_t k = 0; k < r->seats.size(); ++k) {
    if (r->seats[k].book != &book) continue;
    const std::uint32_t at = r->seats[k].bookIndex;
    CKelSprite* moved = book.seated.back();
    book.seated[at] = moved;
    book.seated.pop_back();
    if (moved != sprite) SeatIn(moved, book)->bookIndex = at;
    r->seats[k] = r->seats.back();
    r->seats.pop_back();
    return;
  }
}

void SpriteRecord::SpriteGone(CKelSprite* sprite) {
  SpriteRecord* r = sprite->record;
  if (r == nullptr) return;
  while (!r->seats.empty()) {
    SceneBook& book = *r->seats.back().book;
    book.SpriteGone(sprite);
    Unseat(sprite, book);
  }
  delete r;
  sprite->record = nullptr;
}

namespace {

int Clamp(std::int64_t v) { return static_cast<int>(std::max<std::int64_t>(INT_MIN, std::min<std::int64_t>(INT_MAX, v))); }

// The bounding box of two rectangles, clamped to the int range.
CKelRect Union(const CKelRect& a, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  left = std::min<std::int64_t>(left, a.X);
  top = std::min<std::int64_t>(top, a.Y);
  right = std::max<std::int64_t>(right, static_cast<std::int64_t>(a.X) + a.Width);
  bottom = std::max<std::int64_t>(bottom, static_cast<std::int64_t>(a.Y) + a.Height);
  const int x = Clamp(left), y = Clamp(top);
  return CKelRect(x, y, Clamp(right - x), Clamp(bottom - y));
}

float PenSize(CKelPen* pen) {
  Gdiplus::Pen* p = pen->GetPen();
  return p != nullptr ? p->GetWidth() : 0.0f;
}

std::uint32_t PenColor(CKelPen* pen) {
  Gdiplus::Pen* p = pen->GetPen();
  Gdiplus::Color c;
  if (p == nullptr || p->GetColor(&c) != Gdiplus::Ok) return 0;
  return c.GetValue();
}

}  // namespace

// newRect is one pixel wider and taller than a pen's shape, which holds a one-pixel stroke. A
// wider stroke reaches half its width (rounded up) beyond the shape on every side, plus one
// pixel for rounding at the ends and corners.
CKelRect PaintArea(const CKelSprite& constSprite) {
  CKelSprite& s = const_cast<CKelSprite&>(constSprite);
  const CKelRect placement = *s.GetNewRect();
  CKelPen* pen = s.GetPen();
  if (s.GetFont() != nullptr || pen == nullptr) return placement;
  const float size = PenSize(pen);
  if (!(size > 1.0f)) return placement;
  const std::int64_t reach = static_cast<std::int64_t>(std::ceil(std::min(size, 1e9f) / 2.0f)) + 1;
  const std::int64_t x0 = s.GetPenX(), y0 = s.GetPenY();
  const std::int64_t x1 = x0 + s.GetPenWidth(), y1 = y0 + s.GetPenHeight();
  return Union(placement, std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach + 1,
               std::max(y0, y1) + reach + 1);
}


// Only what the drawing of the sprite's kind reads is filled in; the rest stays zero, so that
// looks of one kind compare on what matters.
DrawnLook SpriteRecord::LookOf(const CKelSprite& s) {
  DrawnLook look;
  LookInto(s, look);
  return look;
}

// CKelSprite.h promises that what the scene reads of every sprite in every frame, the members
// before `box` (Prefetch reads up to there), fits in the first 112 bytes: two cache lines. The
// record may name private members, so the check sits here. CKelSprite is not standard-layout
// (its base has members), where offsetof is conditionally supported; GCC and Clang support it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void SpriteRecord::LookInto(const CKelSprite& constSprite, DrawnLook& look) {
  static_assert(offsetof(CKelSprite, box) <= 112, "the members a frame reads no longer fit in two cache lines");
  CKelSprite& s = const_cast<CKelSprite&>(constSprite);
  look = DrawnLook{};
  look.alpha = 255;
  // The kinds in the order the pass tests them; a sprite of the same kind as the one before
  // (the usual list) takes the same branches.
  if (s.font != nullptr) {
    look.kind = LookKind::Text;
    look.resource = s.font;
  } else if (s.pen != nullptr) {
    look.kind = LookKind::Pen;
    look.resource = s.pen;
  } else if (s.brush != nullptr) {
    look.kind = LookKind::Brush;
    look.resource = s.brush;
  } else if (s.color != nullptr) {
    look.kind = LookKind::Colour;
    look.resource = s.color;
  } else if (s.tga != nullptr) {
    look.kind = LookKind::Tga;
    look.resource = s.tga;
  } else if (s.bitmap != nullptr) {
    look.kind = LookKind::Bitmap;
    look.resource = s.bitmap;
  } else {
    look.kind = LookKind::None;
    return;  // no kind: draws nothing
  }
  look.area = *s.GetNewRect();
  if (IsPicture(look.kind)) {  // a picture: where from, how faded, and its pixels' changes
    look.where[0] = s.GetSrcX();
    look.where[1] = s.GetSrcY();
    look.alpha = s.alpha;
    look.detail = look.kind == LookKind::Tga ? PictureAccess::Edits(*s.tga) : PictureAccess::Edits(*s.bitmap);
    return;
  }
  if (look.kind == LookKind::Text) {  // text: its text, colour and alignment change the version
    look.detail = s.record != nullptr ? s.record->version : 0;
    return;
  }
  look.where[0] = s.penX;
  look.where[1] = s.penY;
  look.where[2] = s.penWidth;
  look.where[3] = s.penHeight;
  if (look.kind == LookKind::Pen) {
    look.box = s.box != 0 ? 1 : 0;
    look.detail = PenColor(s.pen);
    look.penSize = PenSize(s.pen);
    look.area = PaintArea(s);
  } else if (look.kind == LookKind::Colour) {
    look.detail = (static_cast<std::uint32_t>(s.color->GetR()) << 16) |
                  (static_cast<std::uint32_t>(s.color->GetG()) << 8) | s.color->GetB();
  }
}

#pragma GCC diagnostic pop

}  // namespace kel
