#pragma once
// The GDI objects behind the handles. A handle is a number from one counter, never reused, so
// a stale handle finds nothing instead of another object. All of it lives on the UI thread.
#include <cstdint>
#include <memory>

#include <kelimage/platform/wingdi.h>

#include "internal/pixel_target_p.h"

namespace kelplat {

struct DibSection {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;  // stride x height bytes, first byte = first row in memory
  int width = 0;
  int height = 0;
  int stride = 0;
  bool topDown = true;
  bool stock = false;     // the 1 x 1 bitmap a new memory DC holds; never released
  bool deleted = false;   // the handle is dead; the pixels wait for the last DC to let go
  int selections = 0;     // memory DCs that hold it
};

enum class DcKind { Screen, Memory, Foreign };

struct DeviceContext {
  DcKind kind = DcKind::Screen;
  HBITMAP selected = nullptr;              // memory DC: the bitmap it holds
  std::unique_ptr<ForeignPixels> foreign;  // foreign DC: the pixels it draws on (a window's)
};

HBITMAP AddSection(DibSection* section);
DibSection* FindSection(HGDIOBJ handle);  // null for unknown and deleted handles
HBITMAP StockBitmap();
// The section a DC draws on, deleted handles included (the DC still holds its pixels).
DibSection* SelectedSection(const DeviceContext& dc);
void ReleaseSectionSelection(HBITMAP handle);
void MarkSectionDeleted(HBITMAP handle);

HDC AddDC(DeviceContext dc);
DeviceContext* FindDC(HDC handle);
void RemoveDC(HDC handle);

// Objects that still hold memory: sections (deleted ones waiting for their DC included, the
// stock bitmap excluded) and DCs. Tests compare them before and after to find leaks.
std::size_t LiveSectionCount();
std::size_t LiveDcCount();

// The section's rows as a top-down target (negative stride for a bottom-up section).
PixelTarget SectionTarget(const DibSection& section);

}  // namespace kelplat
