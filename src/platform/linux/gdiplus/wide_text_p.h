#pragma once
// Wide text (wchar_t, UTF-32 here) to the UTF-8 that fontconfig, pango and the file system take.
#include <string>

#include <kelimage/platform/windef.h>

namespace kelplat {

// `length` < 0 reads up to the terminating zero. Values that are not Unicode scalar values
// (surrogates, beyond U+10FFFF) become U+FFFD.
std::string WideToUtf8(const WCHAR* text, int length = -1);

}  // namespace kelplat
