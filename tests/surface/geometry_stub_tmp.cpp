// Temporary weak stand-ins for the geometry classes until they reach this branch.
#include <kelimage/CKelZang.h>

#define KEL_WEAK __attribute__((weak))
KEL_WEAK CKelRect::CKelRect() : Gdiplus::Rect() {}
KEL_WEAK CKelRect::CKelRect(int x, int y, int w, int h) : Gdiplus::Rect(x, y, w, h) {}
KEL_WEAK CKelRect::CKelRect(const CKelRect& o) : Gdiplus::Rect(o) {}
KEL_WEAK CKelRect::~CKelRect() {}
KEL_WEAK CKelRect& CKelRect::operator=(const CKelRect& o) {
  Gdiplus::Rect::operator=(o);
  return *this;
}
KEL_WEAK CKelZang::CKelZang() {}
KEL_WEAK CKelZang::CKelZang(const CKelZang& o) : rectList(o.rectList) {}
KEL_WEAK CKelZang::~CKelZang() {}
KEL_WEAK CKelZang& CKelZang::operator=(const CKelZang& o) {
  rectList = o.rectList;
  return *this;
}
