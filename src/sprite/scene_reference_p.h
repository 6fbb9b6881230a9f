#pragma once
// The scene redraw written out plainly, step by step, as the reference that the fast pass is
// proven against and that KELIMAGE_REFERENCE=1 selects.
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelZang.h>

#include "sprite/scene_prepare_p.h"

namespace kel {

// Removal, the Shell sort on the list itself, change marking, propagation restarting from the
// front after every mark, every sprite drawn whole or in one piece per dirty rectangle in list
// order, Zang cleared after every sprite.
void DrawSceneReference(CKelGraphics& g, SpriteList& list, CKelZang& zang, SceneBook& book);

}  // namespace kel
