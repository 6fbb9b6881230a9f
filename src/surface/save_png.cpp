// CKelGraphics::SavePng: the back buffer as a PNG file, through the platform's encoder.
#include <kelimage/CKelGraphics.h>
#include <kelimage/platform/kelpng.h>

bool CKelGraphics::SavePng(const char* path) {
  if (bits == nullptr || bitCount != 24 || width <= 0 || height <= 0) return false;
  return KelSaveBgrPng(path, static_cast<const BYTE*>(bits), width, height, static_cast<int>(stride)) != FALSE;
}
