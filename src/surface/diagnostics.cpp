// The library's lines in the opt-in diagnostic log.
#include "surface/diagnostics_p.h"

#include <kelimage/platform/keldiag.h>

namespace kel {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

const char* HintFor(Gdiplus::Status status) {
  switch (status) {
    case Gdiplus::GdiplusNotInitialized: return " (GDI+ is not started yet: call GdiInit before making pictures and fonts)";
    case Gdiplus::FontFamilyNotFound: return " (no installed font family has that name)";
    case Gdiplus::FileNotFound: return " (no such file)";
    default: return "";
  }
}

}  // namespace

std::string Utf8Of(const wchar_t* text) {
  if (text == nullptr) return "(null)";
  std::string out;
  for (const wchar_t* p = text; *p != 0; ++p) {
    char32_t c = static_cast<char32_t>(*p);
    // A surrogate pair (wchar_t of 16 bits) is one character.
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
      ++p;
    }
    AppendUtf8(out, c);
  }
  return out;
}

void LogLoadFailure(const char* what, const std::string& name, Gdiplus::Status status) {
  if (!KelLogEnabled()) return;
  KelLog("%s '%s' not loaded: %s%s", what, name.c_str(), KelStatusText(status), HintFor(status));
}

void LogIfNoFont(const void* font, const char* text) {
  if (font != nullptr || !KelLogEnabled()) return;
  KelLog("text sprite '%.60s' added while the surface has no font: it shows no text (call SetNowFont first)",
         text != nullptr ? text : "");
}

}  // namespace kel
