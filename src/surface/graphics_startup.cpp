// CKelGraphics::GdiInit: starts GDI+ for the process. Nothing in the library shuts it down
// again; it stays started until the process ends.
#include <kelimage/CKelGraphics.h>

void CKelGraphics::GdiInit() {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}
