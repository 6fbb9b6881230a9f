// The platform layer's lines in the opt-in diagnostic log.
#include "kel/log_p.h"

#include <kelimage/platform/keldiag.h>

namespace kelplat {
namespace {

// Any other status gets an empty string, so the line then ends at the status text.
const char* HintFor(Gdiplus::Status status) {
  switch (status) {
    case Gdiplus::FontFamilyNotFound: return " (no installed font family has that name)";
    case Gdiplus::UnknownImageFormat: return " (not a picture the decoder knows, or a damaged one)";
    case Gdiplus::OutOfMemory: return " (too large, or no memory for it)";
    default: return "";
  }
}

}  // namespace

// Names GdiInit as the call to make first.
void LogNotStarted(const char* object) {
  KelLog("GDI+ %s made before GdiplusStartup: it holds GdiplusNotInitialized (call GdiInit before making "
         "pictures, fonts, pens and brushes)",
         object);
}

// One line of what, the quoted name, the status text and the hint for that status, if any.
void LogNotLoaded(const char* what, const std::string& name, Gdiplus::Status status) {
  KelLog("%s '%s' not loaded: %s%s", what, name.c_str(), KelStatusText(status), HintFor(status));
}

}  // namespace kelplat
