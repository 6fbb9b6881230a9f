#pragma once
// The dirty-rectangle list in its plain form: every query walks the whole list, and a merge
// tries the cases one after the other exactly as the list's rules state them. It is the
// reference that the indexed list (zang_index_p.h) is proven against, and what CKelZang runs
// when KELIMAGE_REFERENCE=1, or when a rectangle of negative extent is involved.
#include <list>

#include <kelimage/CKelRect.h>

namespace kel {

using RectList = std::list<CKelRect>;

enum class MergeResult { Apart, Contained, Grown };

// Folds p into the growing entry when the merge cases say they meet: Contained when one held
// the other (grower is then the larger of the two), Grown when grower became their bounding
// box. Either extent of either rectangle may be negative; edges are 64-bit (rect_edges_p.h).
MergeResult LiteralMerge(CKelRect& grower, const CKelRect& p);

// 1 when some entry holds rect wholly.
int LiteralHolds(const RectList& list, const CKelRect& rect);

// The first entry in list order that meets rect, or list.end().
RectList::iterator LiteralFirstMeeting(RectList& list, const CKelRect& rect);

// Passes over the whole list, folding into the entry at position every entry it meets,
// until a pass grows nothing.
void LiteralExtend(RectList& list, RectList::iterator position);

// Adds rect unless an entry holds it, then folds the new last entry in.
void LiteralAdd(RectList& list, const CKelRect& rect);

}  // namespace kel
