// List slots of a sprite: constant-time answers to "does this list hold this sprite?" for the
// usual cases (a listed sprite added again, a sprite never listed), a search otherwise.
#include <algorithm>

#include "sprite/sprite_access_p.h"

std::size_t KelSpriteAccess::ListedAt(const List& list, CKelSprite* sprite) {
  if (!sprite->everListed) return list.size();
  // Any slot will do, whichever list noted it: the check is on this list's content.
  for (const CKelSprite::ListSlot& slot : sprite->listSlots) {
    if (slot.index < list.size() && list[slot.index] == sprite) return slot.index;
  }
  // The slot is stale or missing: the list was reordered or copied behind the slot's back.
  const std::size_t found = static_cast<std::size_t>(std::find(list.begin(), list.end(), sprite) - list.begin());
  if (found != list.size()) NoteListed(list, sprite, found);
  return found;
}

void KelSpriteAccess::NoteListed(const List& list, CKelSprite* sprite, std::size_t index) {
  sprite->everListed = true;
  for (CKelSprite::ListSlot& slot : sprite->listSlots) {
    if (slot.list == &list) {
      slot.index = index;
      return;
    }
  }
  CKelSprite::ListSlot& victim = sprite->listSlots[sprite->nextListSlot];
  sprite->nextListSlot = static_cast<unsigned char>((sprite->nextListSlot + 1) % CKelSprite::kListSlots);
  victim.list = &list;
  victim.index = index;
}

void KelSpriteAccess::NoteUnlisted(const List& list, CKelSprite* sprite) {
  for (CKelSprite::ListSlot& slot : sprite->listSlots) {
    if (slot.list == &list) slot.list = nullptr;
  }
}
