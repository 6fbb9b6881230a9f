#pragma once
// What the library itself says in the opt-in diagnostic log: a text sprite without a font, a
// picture or font family that did not load, a GDI+ object made before GdiInit. The same code
// runs on both platforms (on Windows GDI+ is the platform's and says nothing itself). Silent
// unless the host turned the log on.
//
// A GDI+ object's GetLastStatus() resets the status it reads, on the platform as in our layer.
// The library never reads the status of an object the host will hold unless the log is on, and
// then only right after making it: a made object reads Ok, which the reading leaves as it was;
// a failed one has been read, so it is dropped and made a second time for the host, whose
// status nobody has read.
#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/keldiag.h>

class CKelFont;

namespace kel {

// A text sprite added while the surface has no font (SetNowFont) shows no text: say so.
void LogIfNoFont(const CKelFont* font, const char* text);

// "GDI+ <object> made before GdiInit ..." when the status is GdiplusNotInitialized; other
// failures of these objects (a bad argument) are the host's to read, and not logged.
void LogIfNotStarted(const char* object, Gdiplus::Status status);

// A picture that did not load: the not-started line, or "picture '<path>' not loaded: <status>".
void LogPictureNotLoaded(const wchar_t* path, Gdiplus::Status status);

// Reads the family's status (the library's own object, never the host's) and logs a family
// that did not load: the not-started line, or "font family '<name>' not loaded: <status>".
void LogIfFamilyNotLoaded(const Gdiplus::FontFamily& family, const wchar_t* name);

// Makes a GDI+ object with `make` (a `new` expression; null when memory ran out). With the log
// on, a failed object's status goes to `say`, and the host gets a second one, its status unread.
template <typename Make, typename Say>
auto MakeLogged(Make make, Say say) -> decltype(make()) {
  auto* object = make();
  if (object == nullptr || !KelLogEnabled()) return object;
  const Gdiplus::Status status = object->GetLastStatus();
  if (status == Gdiplus::Ok) return object;
  say(status);
  delete object;
  return make();
}

}  // namespace kel
