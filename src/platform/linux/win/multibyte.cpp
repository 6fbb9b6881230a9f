// Narrow to wide text. The host's narrow text (CP_ACP, and CP_UTF8) is UTF-8; each code point
// becomes one wchar_t. Malformed input becomes U+FFFD, one per maximal ill-formed subpart: a
// byte that cannot start a sequence, or the longest prefix of a sequence that cannot be
// completed, so a truncated sequence costs one replacement and the byte after it is read anew.
#include <cstring>

#include <kelimage/platform/winnls.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Continuation byte range for the second byte of a sequence led by `lead`; later bytes take
// 0x80..0xBF. These ranges reject overlong forms, surrogates and values above U+10FFFF.
void SecondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one code point at `in` (with `left` bytes available); returns the bytes consumed.
int DecodeOne(const unsigned char* in, int left, wchar_t& out) {
  const unsigned char lead = in[0];
  const int length = SequenceLength(lead);
  if (length == 1) {
    out = lead;
    return 1;
  }
  out = kReplacement;
  if (length == 0) return 1;
  static const unsigned char kLeadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
  unsigned long value = lead & kLeadMask[length];
  unsigned char low = 0;
  unsigned char high = 0;
  SecondByteRange(lead, low, high);
  for (int i = 1; i < length; ++i) {
    if (i >= left || in[i] < low || in[i] > high) return i;
    value = (value << 6) | (in[i] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  out = static_cast<wchar_t>(value);
  return length;
}

// Decodes `count` bytes; writes at most `capacity` characters to `out` (when not null) and
// returns the number of characters the whole input needs.
int Decode(const unsigned char* in, int count, wchar_t* out, int capacity) {
  int produced = 0;
  int at = 0;
  while (at < count) {
    wchar_t ch = 0;
    at += DecodeOne(in + at, count - at, ch);
    if (out != nullptr && produced < capacity) out[produced] = ch;
    ++produced;
  }
  return produced;
}

bool IsNarrowUtf8(UINT codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int cbMultiByte, LPWSTR wideCharStr,
                        int cchWideChar) {
  static_cast<void>(flags);
  if (!IsNarrowUtf8(codePage) || multiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1) return 0;
  if (cchWideChar < 0 || (cchWideChar > 0 && wideCharStr == nullptr)) return 0;
  std::size_t byteCount = cbMultiByte == -1 ? std::strlen(multiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
  if (byteCount > 0x7FFFFFFFu) return 0;
  const auto* in = reinterpret_cast<const unsigned char*>(multiByteStr);
  const int count = static_cast<int>(byteCount);
  const int needed = Decode(in, count, nullptr, 0);
  if (cchWideChar == 0) return needed;
  if (needed > cchWideChar) return 0;
  return Decode(in, count, wideCharStr, cchWideChar);
}
