// CKelSprite: construction, copying, the resource Init family and the getters.
//
// Guarantees: at most one of the six kind pointers is set; a sprite owns only its text brush,
// and every copy owns a brush of its own with the same colour, so each brush is released once.
#include <algorithm>
#include <memory>
#include <new>

#include <kelimage/CKelSprite.h>

#include "sprite/sprite_record_p.h"

namespace {

Gdiplus::SolidBrush* MakeBrush(Gdiplus::ARGB argb) {
  return new Gdiplus::SolidBrush(Gdiplus::Color(argb));
}

}  // namespace

CKelSprite::CKelSprite()
    : CKelSpriteRect(),
      update(0),
      sort(0),
      alpha(255),
      tga(nullptr),
      bitmap(nullptr),
      pen(nullptr),
      brush(nullptr),
      color(nullptr),
      font(nullptr),
      record(nullptr),
      box(0),
      penX(0),
      penY(0),
      penWidth(0),
      penHeight(0),
      solidBrush(nullptr),
      stringAlignment(Gdiplus::StringAlignmentNear),
      brushArgb(0),
      stringA(),
      stringW(nullptr) {}

// A copy is a different sprite: no list holds it yet, so it has no record of its own yet.
CKelSprite::CKelSprite(const CKelSprite& other) : CKelSprite() { *this = other; }

// Leaves every list that holds it first: a surface never keeps a pointer to a dead sprite.
CKelSprite::~CKelSprite() {
  kel::SpriteRecord::SpriteGone(this);
  delete solidBrush;
  delete[] stringW;
}

wchar_t* CKelSprite::TextBuffer() {
  if (stringW == nullptr) stringW = new wchar_t[kStringCapacity]();
  return stringW;
}

wchar_t* CKelSprite::GetString() { return TextBuffer(); }
wchar_t* CKelSprite::GetStringW() { return TextBuffer(); }

// Copies every member but the record, which belongs to this object's identity; what the
// surfaces drew of this sprite is no longer what it shows.
CKelSprite& CKelSprite::operator=(const CKelSprite& other) {
  if (this == &other) return *this;
  std::unique_ptr<Gdiplus::SolidBrush> ownBrush(other.solidBrush != nullptr ? MakeBrush(other.brushArgb) : nullptr);
  if (other.stringW != nullptr) TextBuffer();  // may throw: nothing has changed yet
  delete solidBrush;
  CKelSpriteRect::operator=(other);
  tga = other.tga;
  bitmap = other.bitmap;
  pen = other.pen;
  box = other.box;
  penX = other.penX;
  penY = other.penY;
  penWidth = other.penWidth;
  penHeight = other.penHeight;
  brush = other.brush;
  color = other.color;
  font = other.font;
  if (other.stringW != nullptr) {
    std::copy(other.stringW, other.stringW + kStringCapacity, stringW);
  } else if (stringW != nullptr) {
    std::fill(stringW, stringW + kStringCapacity, L'\0');  // the other's text is empty
  }
  stringA = other.stringA;
  solidBrush = ownBrush.release();
  brushArgb = other.brushArgb;
  stringAlignment = other.stringAlignment;
  alpha = other.alpha;
  update = other.update;
  sort = other.sort;
  kel::SpriteRecord::LookChanged(this);
  return *this;
}

// The start shared by every Init: no text brush and no kind, and a new look.
void CKelSprite::BecomeResource() {
  kel::SpriteRecord::LookChanged(this);
  delete solidBrush;
  solidBrush = nullptr;
  tga = nullptr;
  bitmap = nullptr;
  pen = nullptr;
  brush = nullptr;
  color = nullptr;
  font = nullptr;
}

// The end shared by the resource kinds: full alpha, and the placement back to (0, 0, 0, 0),
// which sets Zang when the sprite was placed.
void CKelSprite::FinishResource() {
  alpha = 255;
  SetNewRect(0, 0, 0, 0, 0, 0);
}

void CKelSprite::ClearShape() {
  penX = 0;
  penY = 0;
  penWidth = 0;
  penHeight = 0;
}

void CKelSprite::Init(CKelTga* picture) {
  BecomeResource();
  tga = picture;
  FinishResource();
}

void CKelSprite::Init(CKelBitmap* image) {
  BecomeResource();
  bitmap = image;
  FinishResource();
}

void CKelSprite::Init(CKelPen* shapePen, int outline) {
  BecomeResource();
  pen = shapePen;
  FinishResource();
  box = outline;
  ClearShape();
}

void CKelSprite::Init(CKelColor* fill) {
  BecomeResource();
  color = fill;
  FinishResource();
  ClearShape();
}

void CKelSprite::Init(CKelBrush* hatch) {
  BecomeResource();
  brush = hatch;
  FinishResource();
  ClearShape();
}

const char* CKelSprite::GetStringA() { return stringA.c_str(); }

