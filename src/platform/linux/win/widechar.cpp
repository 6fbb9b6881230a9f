// Wide to narrow text. The host's narrow text (CP_ACP, and CP_UTF8) is UTF-8; each wchar_t is
// one code point. A value that is no Unicode scalar value (a surrogate, or above U+10FFFF)
// becomes U+FFFD.
#include <cwchar>

#include <kelimage/platform/winnls.h>

namespace {

// Writes the UTF-8 form of one wide character to `out` (at least 4 bytes); returns its length.
int EncodeOne(wchar_t wide, unsigned char* out) {
  unsigned long c = static_cast<unsigned long>(wide);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
  out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

// Encodes `count` characters; writes at most `capacity` bytes to `out` (when not null) and
// returns the number of bytes the whole input needs, or -1 past the int range.
long long Encode(const wchar_t* in, long long count, unsigned char* out, int capacity) {
  long long produced = 0;
  for (long long i = 0; i < count; ++i) {
    unsigned char bytes[4];
    const int length = EncodeOne(in[i], bytes);
    if (out != nullptr) {
      for (int k = 0; k < length && produced + k < capacity; ++k) out[produced + k] = bytes[k];
    }
    produced += length;
    if (produced > 0x7FFFFFFF) return -1;
  }
  return produced;
}

}  // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int cchWideChar, LPSTR multiByteStr,
                        int cbMultiByte, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  static_cast<void>(flags);
  static_cast<void>(defaultChar);
  if (usedDefaultChar != nullptr) *usedDefaultChar = 0;
  if (codePage != CP_ACP && codePage != CP_UTF8) return 0;
  if (wideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1) return 0;
  if (cbMultiByte < 0 || (cbMultiByte > 0 && multiByteStr == nullptr)) return 0;
  const long long count = cchWideChar == -1 ? static_cast<long long>(std::wcslen(wideCharStr)) + 1 : cchWideChar;
  const long long needed = Encode(wideCharStr, count, nullptr, 0);
  if (needed < 0) return 0;
  if (cbMultiByte == 0) return static_cast<int>(needed);
  if (needed > cbMultiByte) return 0;
  Encode(wideCharStr, count, reinterpret_cast<unsigned char*>(multiByteStr), cbMultiByte);
  return static_cast<int>(needed);
}
