/*
 * Converts wide text to UTF-8 one wchar_t at a time: WideToUtf8 settles the character count,
 * reserves room and appends each character's encoding through AppendUtf8.
 */
#include "wide_text_p.h"

#include <cwchar>

namespace kelplat {
namespace {

void AppendUtf8(std::string* out, char32_t c) {
  // The replacement keeps the output valid UTF-8; U+FFFD itself then takes the three-byte branch.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Only values up to 0x10FFFF reach here, so c >> 18 is at most 4 and the lead byte stays
    // within 0xF0..0xF4.
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string WideToUtf8(const WCHAR* text, int length) {
  std::string out;
  if (text == nullptr) return out;
  const std::size_t count = length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
  // A lower bound only: each character takes one to four bytes.
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) AppendUtf8(&out, static_cast<char32_t>(text[i]));
  return out;
}

}  // namespace kelplat
