// The surface's sprite list: one frame is InitSprite, AddSprite from the bottom of the scene to
// the top, DrawSprite. AddSprite hands out the frame's keys in call order, lists new sprites
// (which are then drawn whole) and reports the old and new area of new or moved sprites.
#include <climits>
#include <cstdint>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

#include "surface/diagnostics_p.h"
#include "sprite/sprite_access_p.h"

namespace {

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// One pixel further, saturating at INT_MAX rather than overflowing.
int NextPixel(int v) { return v == INT_MAX ? v : v + 1; }

void ReportPlacement(CKelZang& zangList, CKelSprite* sprite) {
  CKelRect now = *sprite->GetNewRect();
  CKelRect before = *sprite->GetOldRect();
  zangList.AddRect(now);
  zangList.AddRect(before);
}

}  // namespace

void CKelGraphics::AddSprite(CKelSprite* sprite) {
  if (sprite == nullptr) return;
  if (sprite->IsZang()) ReportPlacement(zangList, sprite);
  // Edges in 64 bits: x + width cannot overflow.
  const CKelRect& r = *sprite->GetNewRect();
  if (static_cast<std::int64_t>(r.X) + r.Width < 0 || r.X >= width) return;
  if (static_cast<std::int64_t>(r.Y) + r.Height < 0 || r.Y >= height) return;
  sprite->SetSort(sortCounter);
  // Keys wrap instead of overflowing after 2^31 additions without an InitSprite.
  sortCounter = static_cast<int>(static_cast<unsigned int>(sortCounter) + 1u);
  sprite->SetUpdate(1);
  const std::size_t listedAt = KelSpriteAccess::ListedAt(spriteList, sprite);
  if (listedAt != spriteList.size()) {
    // Hosts add their sprites in about the order of the list, so the sprites listed a little
    // further on are likely the next to be placed and added: ask the cache for them now.
    KelSpriteAccess::PrefetchAhead(spriteList, listedAt);
    return;
  }
  sprite->SetZang(1);
  ReportPlacement(zangList, sprite);
  spriteList.push_back(sprite);
  KelSpriteAccess::NoteListed(spriteList, sprite, spriteList.size() - 1);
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

void CKelGraphics::InitSprite() {
  for (std::size_t i = 0; i < spriteList.size(); ++i) {
    KelSpriteAccess::PrefetchAhead(spriteList, i);
    spriteList[i]->SetUpdate(0);
  }
  sortCounter = 0;
  zangList.ClearRect();
}

// Only the list's storage goes; the sprites, the dirty list and the keys stay as they were.
void CKelGraphics::ClearSprite() { std::vector<CKelSprite*>().swap(spriteList); }
