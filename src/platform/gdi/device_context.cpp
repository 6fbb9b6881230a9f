// Memory DCs and the pixel target behind any DC.
#include "gdi/gdi_objects_p.h"
#include "internal/window_target_p.h"

HDC CreateCompatibleDC(HDC) {
  kelplat::DeviceContext dc;
  dc.kind = kelplat::DcKind::Memory;
  dc.selected = kelplat::StockBitmap();
  ++kelplat::FindSection(dc.selected)->selections;
  return kelplat::AddDC(dc);
}

BOOL DeleteDC(HDC hdc) {
  kelplat::DeviceContext* dc = kelplat::FindDC(hdc);
  if (dc == nullptr || dc->kind != kelplat::DcKind::Memory) return FALSE;
  kelplat::RemoveDC(hdc);
  return TRUE;
}

// Only bitmaps are selectable here. A bitmap may be held by several memory DCs at once.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  kelplat::DeviceContext* dc = kelplat::FindDC(hdc);
  kelplat::DibSection* section = kelplat::FindSection(h);
  if (dc == nullptr || section == nullptr || dc->kind != kelplat::DcKind::Memory) return nullptr;
  HBITMAP previous = dc->selected;
  ++section->selections;
  dc->selected = static_cast<HBITMAP>(h);
  if (previous != nullptr) kelplat::ReleaseSectionSelection(previous);
  return previous;
}

namespace kelplat {

bool GetPixelTarget(HDC handle, PixelTarget* target) {
  const DeviceContext* dc = FindDC(handle);
  if (dc == nullptr || target == nullptr) return false;
  if (dc->kind == DcKind::Window) return WindowClientTarget(dc->window, target);
  const DibSection* section = SelectedSection(*dc);
  if (section == nullptr || section->stock) return false;
  *target = SectionTarget(*section);
  return true;
}

void NotifyDrawn(HDC handle, int x, int y, int width, int height) {
  const DeviceContext* dc = FindDC(handle);
  if (dc == nullptr || dc->kind != DcKind::Window || width <= 0 || height <= 0) return;
  WindowClientDrawn(dc->window, dc->painting, x, y, width, height);
}

}  // namespace kelplat
