#pragma once
// CKelZang: the list of dirty rectangles of one frame. An added rectangle merges with every
// entry it meets into their bounding box until it meets no other; a rectangle that lies
// within an entry is not added. Invariant: no two entries meet (IsValid checks it).
#include <list>

#include <kelimage/CKelRect.h>
#include <kelimage/KelExport.h>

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
};
