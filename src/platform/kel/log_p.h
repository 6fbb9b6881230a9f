#pragma once
// The platform layer's lines in the opt-in diagnostic log (see keldiag.h): GDI+ objects made
// before GdiplusStartup, pictures and font families that did not load.
#include <string>

#include <kelimage/platform/gdiplus.h>

namespace kelplat {

// "GDI+ <object> made before GdiplusStartup ...": the object holds GdiplusNotInitialized.
void LogNotStarted(const char* object);

// "<what> '<name>' not loaded: <status>", with a hint for the statuses a host can mend.
void LogNotLoaded(const char* what, const std::string& name, Gdiplus::Status status);

}  // namespace kelplat
