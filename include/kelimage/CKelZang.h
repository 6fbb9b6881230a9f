#pragma once
// CKelZang: the list of dirty rectangles of one frame. An added rectangle merges with every
// entry it meets into their bounding box until it meets no other; a rectangle that lies
// within an entry is not added. Invariant: no two entries meet (IsValid checks it).
//
// rectList may be read freely. The list keeps a private index over it so that AddRect visits
// only entries near the new rectangle; it notices a host's own change to rectList when the
// change alters the length or the first or last entry. A host that rewrites an entry in the
// middle in place passes that entry to ExtRect (or empties the list with ClearRect).
#include <list>
#include <memory>

#include <kelimage/CKelRect.h>
#include <kelimage/KelExport.h>

namespace kel {
class ZangIndex;
}

class KEL_API CKelZang {
 public:
  CKelZang();
  CKelZang(const CKelZang& other);
  ~CKelZang();
  CKelZang& operator=(const CKelZang& other);

  void Init();
  void ClearRect();
  void AddRect(CKelRect& rect);
  int CheckRect(CKelRect& rect);
  int CheckRect(CKelRect& rect, CKelRect& overlap);
  void ExtRect(std::list<CKelRect>::iterator position);

  // 1 when no two entries meet.
  int IsValid() const;

  std::list<CKelRect> rectList;

 private:
  kel::ZangIndex* ReadyIndex();

  std::unique_ptr<kel::ZangIndex> index_;
};
