// Temporary: a DC registry standing in for the GDI layer's memory DCs until they land.
// Weak, so that the real definitions win once the GDI layer provides them.
#include <map>

#include "internal/pixel_target_p.h"
#include "test_dc_p.h"

namespace {
std::map<HDC, kelplat::PixelTarget>& Registry() {
  static std::map<HDC, kelplat::PixelTarget> registry;
  return registry;
}
}  // namespace

namespace kelplat {
__attribute__((weak)) bool GetPixelTarget(HDC dc, PixelTarget* target) {
  auto it = Registry().find(dc);
  if (it == Registry().end()) return false;
  *target = it->second;
  return true;
}
__attribute__((weak)) void NotifyDrawn(HDC, int, int, int, int) {}
}  // namespace kelplat

namespace keltest {
HDC CreateTestDc(int width, int height, std::uint8_t** bits) {
  kelplat::PixelTarget target;
  target.width = width;
  target.height = height;
  target.stride = (width * 3 + 3) & ~3;
  target.bits = new std::uint8_t[static_cast<std::size_t>(target.stride) * height]();
  HDC dc = reinterpret_cast<HDC>(target.bits);
  Registry()[dc] = target;
  *bits = target.bits;
  return dc;
}
void DeleteTestDc(HDC dc) {
  auto it = Registry().find(dc);
  if (it == Registry().end()) return;
  delete[] it->second.bits;
  Registry().erase(it);
}
}  // namespace keltest
