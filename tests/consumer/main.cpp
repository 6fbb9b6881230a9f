// Uses the installed headers and library as a host would; exit code 0 means it all worked.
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
  CKelColor color(1, 2, 3);
  std::printf("consumer: ok (%d), KelImage %s\n", color.GetB(), KELIMAGE_VERSION_STRING);
  return 0;
}
