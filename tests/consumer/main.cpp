// Uses the installed headers and library as a host would, the same source on Linux and on Windows
// (run against the Debian packages by tests/consumer/check_packages.sh, against the Windows install
// and ZIP under Wine by tests/consumer/run_windows.sh); exit code 0 means it all worked.
#include <cstdio>
#include <cstring>

#include <kelimage/KelImage.h>

int main() {
  CKelZang zang;
  CKelRect a(0, 0, 10, 10);
  CKelRect b(10, 0, 10, 10);
  zang.AddRect(a);
  zang.AddRect(b);
  if (zang.rectList.size() != 1 || zang.rectList.front() != CKelRect(0, 0, 20, 10)) {
    std::puts("consumer: unexpected dirty list");
    return 1;
  }
#ifdef KEL_PACKAGE_VERSION
  if (std::strcmp(KEL_PACKAGE_VERSION, KELIMAGE_VERSION_STRING) != 0) {
    std::printf("consumer: header version %s, package version %s\n", KELIMAGE_VERSION_STRING, KEL_PACKAGE_VERSION);
    return 1;
  }
#endif
  // Narrow text is UTF-8 (on Windows through the manifest that kelimage_add_manifest links):
  // "\xc3\xa9" is one character, U+00E9, not two of a legacy code page.
  wchar_t wide[4] = {};
  if (MultiByteToWideChar(CP_ACP, 0, "\xc3\xa9", -1, wide, 4) != 2 || wide[0] != 0xe9) {
    std::puts("consumer: narrow text is not UTF-8");
    return 1;
  }
  // One frame of a scene through the platform layer: a colour sprite lands in the back buffer.
  CKelGraphics surface;
  surface.GdiInit();
  if (!surface.Init(16, 8)) {
    std::puts("consumer: surface not sized");
    return 1;
  }
  CKelColor color(1, 2, 3);
  CKelSprite fill;
  fill.Init(&color);
  surface.InitSprite();
  surface.AddSprite(&fill, 2, 1, 4, 4, 0, 0, 255);
  surface.DrawSprite();
  DIBSECTION ds{};
  if (GetObject(surface.GetBitmap(), sizeof(ds), &ds) != static_cast<int>(sizeof(ds))) {
    std::puts("consumer: no back buffer");
    return 1;
  }
  const unsigned char* pixel = static_cast<const unsigned char*>(ds.dsBm.bmBits) + 1 * ds.dsBm.bmWidthBytes + 2 * 3;
  if (pixel[0] != 3 || pixel[1] != 2 || pixel[2] != 1) {
    std::puts("consumer: the sprite did not land in the back buffer");
    return 1;
  }
  std::printf("consumer: ok (%d), KelImage %s\n", color.GetB(), KELIMAGE_VERSION_STRING);
  return 0;
}
