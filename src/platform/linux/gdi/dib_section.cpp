// DIB sections: 24-bit pixel arrays in the layout their header describes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "gdi/gdi_objects_p.h"

namespace {

// Only uncompressed 24-bit, one plane and a positive width; the height may be negative for a
// top-down section.
bool IsSupportedHeader(const BITMAPINFOHEADER& h) {
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 && h.biPlanes == 1 &&
         h.biBitCount == 24 && h.biCompression == BI_RGB;
}

// Rows of 24-bit pixels padded to whole 32-bit words; the whole array must fit a DWORD
// (biSizeImage) and an int row index times stride.
bool SectionSize(const BITMAPINFOHEADER& h, int* stride, int* rows, std::size_t* bytes) {
  // Width 10: 240 bits plus 31 is 271, over 32 is 8 words, 32 bytes.
  std::int64_t rowBytes = (static_cast<std::int64_t>(h.biWidth) * 24 + 31) / 32 * 4;
  std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  // Checks rowBytes times height against LONG's maximum by division, so the product is never
  // formed past it; height is nonzero because IsSupportedHeader ran first.
  if (rowBytes > std::numeric_limits<LONG>::max() / height) return false;
  const std::int64_t total = rowBytes * height;
  *stride = static_cast<int>(rowBytes);
  *rows = static_cast<int>(height);
  *bytes = static_cast<std::size_t>(total);
  return true;
}

int FillBitmapRecord(const kelplat::DibSection& s, BITMAP* bm) {
  std::memset(bm, 0, sizeof(*bm));
  bm->bmType = 0;
  bm->bmWidth = s.width;
  // The row count, positive even for a top-down section.
  bm->bmHeight = s.height;
  bm->bmWidthBytes = s.stride;
  bm->bmPlanes = 1;
  bm->bmBitsPixel = 24;
  bm->bmBits = s.pixels;
  return static_cast<int>(sizeof(BITMAP));
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, VOID** ppvBits, HANDLE hSection, DWORD) {
  // Cleared first so the caller sees null on every failure.
  if (ppvBits != nullptr) *ppvBits = nullptr;
  // A file-mapping section is refused.
  if (pbmi == nullptr || hSection != nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  int stride = 0;
  int rows = 0;
  std::size_t bytes = 0;
  if (!IsSupportedHeader(h) || !SectionSize(h, &stride, &rows, &bytes)) return nullptr;
  // Zeroed, so a new section starts black.
  auto* pixels = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
  if (pixels == nullptr) return nullptr;
  auto* section = new kelplat::DibSection();
  section->header = h;
  // The stored header is normalised to the basic header's size and the real image size, whatever
  // the caller passed.
  section->header.biSize = sizeof(BITMAPINFOHEADER);
  section->header.biSizeImage = static_cast<DWORD>(bytes);
  section->pixels = pixels;
  section->width = h.biWidth;
  section->height = rows;
  section->stride = stride;
  section->topDown = h.biHeight < 0;
  if (ppvBits != nullptr) *ppvBits = pixels;
  return kelplat::AddSection(section);
}

BOOL DeleteObject(HGDIOBJ ho) {
  kelplat::DibSection* section = kelplat::FindSection(ho);
  // The stock bitmap is refused; a deleted one is not found, so deleting twice returns FALSE.
  // While selected, the pixels stay until the last DC lets go.
  if (section == nullptr || section->stock) return FALSE;
  kelplat::MarkSectionDeleted(static_cast<HBITMAP>(ho));
  return TRUE;
}

int GetObject(HANDLE h, int c, LPVOID pv) {
  const kelplat::DibSection* s = kelplat::FindSection(h);
  if (s == nullptr || c < 0) return 0;
  // A null buffer asks for the size of the fullest record.
  if (pv == nullptr) return static_cast<int>(sizeof(DIBSECTION));
  if (static_cast<std::size_t>(c) >= sizeof(DIBSECTION)) {
    auto* ds = static_cast<DIBSECTION*>(pv);
    std::memset(ds, 0, sizeof(*ds));
    FillBitmapRecord(*s, &ds->dsBm);
    ds->dsBmih = s->header;
    return static_cast<int>(sizeof(DIBSECTION));
  }
  // Room for a BITMAP but not a DIBSECTION gets the BITMAP part alone; less room gets 0.
  if (static_cast<std::size_t>(c) >= sizeof(BITMAP)) return FillBitmapRecord(*s, static_cast<BITMAP*>(pv));
  return 0;
}

int GetObjectA(HANDLE h, int c, LPVOID pv) { return GetObject(h, c, pv); }
