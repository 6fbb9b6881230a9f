#pragma once
// What the library says in the opt-in diagnostic log when something a host asked for does not
// happen: a picture, TGA file or font that did not load, a text sprite with no font. Silent
// unless the host turned the log on.
#include <string>

#include <kelimage/platform/gdiplus.h>

namespace kel {

// UTF-8 of a wide string (UTF-16 or UTF-32, whichever wchar_t holds); "(null)" for null.
std::string Utf8Of(const wchar_t* text);

// "<what> '<name>' not loaded: <status>", with a hint for the statuses a host can mend.
void LogLoadFailure(const char* what, const std::string& name, Gdiplus::Status status);

// A text sprite added while the surface has no font (SetNowFont) shows no text: say so.
void LogIfNoFont(const void* font, const char* text);

}  // namespace kel
