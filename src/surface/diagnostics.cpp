// The library's own lines in the opt-in diagnostic log.
#include "surface/diagnostics_p.h"

#include <string>

#include <kelimage/platform/winnls.h>

namespace kel {
namespace {

// Asks for the size first, then converts; a failed conversion or a count mismatch gives a
// placeholder, so the log line still prints.
std::string Utf8(const wchar_t* text) {
  if (text == nullptr) return "(null)";
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return "(not convertible)";
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], needed, nullptr, nullptr) != needed) {
    return "(not convertible)";
  }
  // The count includes the terminator: for "ab" needed is 3, and popping leaves the two
  // characters.
  narrow.pop_back();  // the terminating zero
  return narrow;
}

// What a host can do about the statuses it can mend.
const char* PictureHint(Gdiplus::Status status) {
  // Only these three statuses get a hint; any other adds nothing after the status text.
  switch (status) {
    case Gdiplus::InvalidParameter: return " (no such file, or not a regular file)";
    case Gdiplus::UnknownImageFormat: return " (not a picture the decoder knows, or a damaged one)";
    case Gdiplus::OutOfMemory: return " (too large, or no memory for it)";
    default: return "";
  }
}

void LogNotStarted(const char* object) {
  KelLog("GDI+ %s made before GdiInit: it holds GdiplusNotInitialized (call GdiInit before making "
         "pictures, fonts, pens and brushes)",
         object);
}

}  // namespace

void LogIfNoFont(const CKelFont* font, const char* text) {
  // The %.60s format prints at most 60 bytes of the text, and a null text prints as empty.
  if (font != nullptr || !KelLogEnabled()) return;
  KelLog("text sprite '%.60s' added while the surface has no font: it shows no text (call SetNowFont first)",
         text != nullptr ? text : "");
}

void LogIfNotStarted(const char* object, Gdiplus::Status status) {
  if (status == Gdiplus::GdiplusNotInitialized) LogNotStarted(object);
}

void LogPictureNotLoaded(const wchar_t* path, Gdiplus::Status status) {
  // A not-started status gets only the not-started line, without the path, because every picture
  // fails that way until GdiInit.
  if (status == Gdiplus::GdiplusNotInitialized) {
    LogNotStarted("Bitmap");
    return;
  }
  KelLog("picture '%s' not loaded: %s%s", Utf8(path).c_str(), KelStatusText(status), PictureHint(status));
}

void LogIfFamilyNotLoaded(const Gdiplus::FontFamily& family, const wchar_t* name) {
  // Returns before GetLastStatus when the log is off, because reading the status also resets it.
  if (!KelLogEnabled()) return;
  const Gdiplus::Status status = family.GetLastStatus();
  if (status == Gdiplus::Ok) return;
  if (status == Gdiplus::GdiplusNotInitialized) {
    LogNotStarted("Font");
  } else if (status == Gdiplus::FontFamilyNotFound) {
    KelLog("font family '%s' not loaded: FontFamilyNotFound (no installed font family has that name)",
           Utf8(name).c_str());
  } else {
    KelLog("font family '%s' not loaded: %s", Utf8(name).c_str(), KelStatusText(status));
  }
}

}  // namespace kel
