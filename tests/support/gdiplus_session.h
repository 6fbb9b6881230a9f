#pragma once
// GDI+ started for the life of a test object and shut down after it: pens, brushes and fonts made
// inside it are real, and the surfaces draw through it.
#include <kelimage/platform/gdiplus.h>

namespace keltest {

struct GdiplusSession {
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  }
  ~GdiplusSession() { Gdiplus::GdiplusShutdown(token); }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ULONG_PTR token = 0;
};

}  // namespace keltest
