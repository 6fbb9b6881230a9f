// Memory DCs, DCs on foreign pixels (made by the window layer) and the pixel target behind any DC.
#include <utility>

#include "gdi/gdi_objects_p.h"
#include "internal/display_dc_p.h"

// Each memory DC starts on the shared 1x1 stock bitmap, counted as a selection like any other so
// SelectObject and RemoveDC release it the same way; GetPixelTarget refuses the stock one, so
// nothing draws until a real bitmap is selected.
HDC CreateCompatibleDC(HDC) {
  kelplat::DeviceContext dc;
  dc.kind = kelplat::DcKind::Memory;
  dc.selected = kelplat::StockBitmap();
  ++kelplat::FindSection(dc.selected)->selections;
  return kelplat::AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  kelplat::DeviceContext* dc = kelplat::FindDC(hdc);
  // Only memory DCs; screen and foreign DCs are removed through RemoveDisplayDC.
  if (dc == nullptr || dc->kind != kelplat::DcKind::Memory) return FALSE;
  kelplat::RemoveDC(hdc);
  return TRUE;
}

// Only bitmaps are selectable here. A bitmap may be held by several memory DCs at once.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  kelplat::DeviceContext* dc = kelplat::FindDC(hdc);
  kelplat::DibSection* section = kelplat::FindSection(h);
  // FindSection hides deleted bitmaps, so one cannot be selected again.
  if (dc == nullptr || section == nullptr || dc->kind != kelplat::DcKind::Memory) return nullptr;
  HBITMAP previous = dc->selected;
  // Counted before the previous one is released, so selecting the bitmap already selected goes
  // from 1 to 2 and back to 1 and never drops it.
  ++section->selections;
  dc->selected = static_cast<HBITMAP>(h);
  if (previous != nullptr) kelplat::ReleaseSectionSelection(previous);
  return previous;
}

namespace kelplat {

HDC AddScreenDC() { return AddDC(DeviceContext{}); }

HDC AddForeignDC(std::unique_ptr<ForeignPixels> pixels) {
  if (pixels == nullptr) return nullptr;
  DeviceContext dc;
  dc.kind = DcKind::Foreign;
  dc.foreign = std::move(pixels);
  return AddDC(std::move(dc));
}

ForeignPixels* FindForeignPixels(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc != nullptr && dc->kind == DcKind::Foreign ? dc->foreign.get() : nullptr;
}

bool RemoveDisplayDC(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  if (dc == nullptr || dc->kind == DcKind::Memory) return false;
  RemoveDC(handle);
  return true;
}

bool GetPixelTarget(HDC handle, PixelTarget* target) {
  const DeviceContext* dc = FindDC(handle);
  if (dc == nullptr || target == nullptr) return false;
  if (dc->kind == DcKind::Foreign) {
    *target = PixelTarget{};
    // Cleared first so that fields the foreign pixels leave unset read as zero.
    return dc->foreign->Target(target);
  }
  const DibSection* section = SelectedSection(*dc);
  if (section == nullptr || section->stock) return false;
  *target = SectionTarget(*section);
  return true;
}

void NotifyDrawn(HDC handle, int x, int y, int width, int height) {
  const DeviceContext* dc = FindDC(handle);
  // Memory and screen DCs ignore the notice; a foreign one gets the block as its only changed
  // rectangle.
  if (dc == nullptr || dc->kind != DcKind::Foreign || width <= 0 || height <= 0) return;
  const PixelRect block{x, y, width, height};
  dc->foreign->Drawn(block, &block, 1);
}

void NotifyCopied(HDC handle, const PixelRect& block, const std::vector<PixelRect>& changed) {
  const DeviceContext* dc = FindDC(handle);
  // An empty changed list still passes the block, with a count of 0.
  if (dc == nullptr || dc->kind != DcKind::Foreign || block.width <= 0 || block.height <= 0) return;
  dc->foreign->Drawn(block, changed.data(), static_cast<int>(changed.size()));
}

}  // namespace kelplat
