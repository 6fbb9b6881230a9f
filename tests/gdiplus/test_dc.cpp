// Test DCs: a memory DC with a top-down 24-bit DIB section selected, as the surface makes them.
#include <map>

#include <kelimage/platform/wingdi.h>

#include "test_dc_p.h"

namespace keltest {
namespace {
std::map<HDC, HBITMAP>& Sections() {
  static std::map<HDC, HBITMAP> sections;
  return sections;
}
}  // namespace

HDC CreateTestDc(int width, int height, std::uint8_t** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, section);
  Sections()[dc] = section;
  *bits = static_cast<std::uint8_t*>(pixels);
  return dc;
}

void DeleteTestDc(HDC dc) {
  auto it = Sections().find(dc);
  if (it == Sections().end()) return;
  DeleteDC(dc);
  DeleteObject(it->second);
  Sections().erase(it);
}

}  // namespace keltest
