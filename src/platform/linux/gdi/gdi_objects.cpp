// Handle tables for bitmaps and device contexts.
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include "gdi/gdi_objects_p.h"

namespace kelplat {
namespace {

// Sections hold pixels from calloc and are themselves made with new, so each is released to match.
struct SectionRelease {
  void operator()(DibSection* section) const {
    std::free(section->pixels);
    delete section;
  }
};

struct Tables {
  // One counter for both tables, so no bitmap and DC share a handle; starting at 0x1000 keeps
  // every handle non-null.
  std::uintptr_t nextHandle = 0x1000;
  std::unordered_map<std::uintptr_t, std::unique_ptr<DibSection, SectionRelease>> sections;
  std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> dcs;
  HBITMAP stock = nullptr;

  std::uintptr_t NewHandle() {
    std::uintptr_t handle = nextHandle;
    nextHandle += 4;
    return handle;
  }
};

Tables& tables() {
  static Tables* instance = new Tables();  // lives to the end of the process: DCs may outlive statics
  return *instance;
}

std::uintptr_t Key(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// A section goes only when both deleted and unselected; erasing it runs SectionRelease.
void DropSectionIfUnused(std::uintptr_t key) {
  auto found = tables().sections.find(key);
  if (found == tables().sections.end()) return;
  const DibSection& section = *found->second;
  if (section.deleted && section.selections == 0) tables().sections.erase(found);
}

}  // namespace

HBITMAP AddSection(DibSection* section) {
  std::uintptr_t key = tables().NewHandle();
  tables().sections.emplace(key, std::unique_ptr<DibSection, SectionRelease>(section));
  return reinterpret_cast<HBITMAP>(key);
}

DibSection* FindSection(HGDIOBJ handle) {
  auto found = tables().sections.find(Key(handle));
  // Deleted sections stay in the table while DCs hold them but are hidden from every lookup by
  // handle.
  if (found == tables().sections.end() || found->second->deleted) return nullptr;
  return found->second.get();
}

// Made on first use: a 1x1 top-down header with stride 4; MarkSectionDeleted skips it, so it is
// never dropped.
HBITMAP StockBitmap() {
  Tables& t = tables();
  if (t.stock == nullptr) {
    auto* section = new DibSection();
    section->pixels = static_cast<std::uint8_t*>(std::calloc(1, 4));
    section->width = 1;
    section->height = 1;
    section->stride = 4;
    section->stock = true;
    section->header.biSize = sizeof(BITMAPINFOHEADER);
    section->header.biWidth = 1;
    section->header.biHeight = -1;
    section->header.biPlanes = 1;
    section->header.biBitCount = 24;
    section->header.biSizeImage = 4;
    t.stock = AddSection(section);
  }
  return t.stock;
}

DibSection* SelectedSection(const DeviceContext& dc) {
  // Looks past the deleted mark, so a DC keeps drawing on a deleted bitmap it still holds.
  if (dc.kind != DcKind::Memory || dc.selected == nullptr) return nullptr;
  auto found = tables().sections.find(Key(dc.selected));
  return found == tables().sections.end() ? nullptr : found->second.get();
}

void ReleaseSectionSelection(HBITMAP handle) {
  auto found = tables().sections.find(Key(handle));
  if (found == tables().sections.end()) return;
  // Never below zero, however often a handle is released.
  if (found->second->selections > 0) --found->second->selections;
  DropSectionIfUnused(Key(handle));
}

void MarkSectionDeleted(HBITMAP handle) {
  auto found = tables().sections.find(Key(handle));
  if (found == tables().sections.end() || found->second->stock) return;
  found->second->deleted = true;
  DropSectionIfUnused(Key(handle));
}

HDC AddDC(DeviceContext dc) {
  std::uintptr_t key = tables().NewHandle();
  tables().dcs.emplace(key, std::make_unique<DeviceContext>(std::move(dc)));
  return reinterpret_cast<HDC>(key);
}

DeviceContext* FindDC(HDC handle) {
  auto found = tables().dcs.find(Key(handle));
  return found == tables().dcs.end() ? nullptr : found->second.get();
}

void RemoveDC(HDC handle) {
  auto found = tables().dcs.find(Key(handle));
  if (found == tables().dcs.end()) return;
  // Read before the erase, which destroys the DC; the release comes after and may free the
  // section.
  HBITMAP selected = found->second->selected;
  tables().dcs.erase(found);
  if (selected != nullptr) ReleaseSectionSelection(selected);
}

// Leaves out the stock bitmap, which is never freed.
std::size_t LiveSectionCount() { return tables().sections.size() - (tables().stock != nullptr ? 1 : 0); }

std::size_t LiveDcCount() { return tables().dcs.size(); }

PixelTarget SectionTarget(const DibSection& section) {
  PixelTarget target;
  target.width = section.width;
  target.height = section.height;
  // Top-down rows start at the array; bottom-up ones start at the last row and step back: height
  // 4, stride 12 gives bits at offset 36 and stride -12.
  if (section.topDown) {
    target.bits = section.pixels;
    target.stride = section.stride;
  } else {
    target.bits = section.pixels + static_cast<std::size_t>(section.height - 1) * section.stride;
    target.stride = -section.stride;
  }
  return target;
}

}  // namespace kelplat
