#pragma once
// Reporting a sprite's new and old area to the dirty-rectangle list in one step.
#include <kelimage/CKelZang.h>

namespace kel {

struct ZangAccess {
  // The list as AddRect(now) then AddRect(before) leave it. When the two rectangles meet and
  // the list's entries meet none of one another, that is the list their bounding box alone
  // gives: either both lie within one entry (no entry meets another, and both meet each
  // other), or the entry that ends up at the end is the box of everything that meets, in
  // turn, either of them, which is what meets, in turn, their bounding box; the entries it
  // takes in leave, the rest keep their order. A moving sprite's two areas overlap, so this
  // halves the list's work in a frame where many sprites move.
  static void AddPlacement(CKelZang& list, CKelRect& now, CKelRect& before);
};

}  // namespace kel
