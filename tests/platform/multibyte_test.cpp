// Narrow (UTF-8) to wide text and back, with the platform's calling conventions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <kelimage/platform/winnls.h>

namespace {

// Uses the two-call pattern: the first call, with a null buffer and size 0, returns the number of
// wide units needed, and the second call fills a string of exactly that size and must return the
// same count. The length is passed explicitly, so no terminating zero is counted or written, and
// embedded zeros pass through.
std::wstring Convert(const std::string& bytes) {
  const int count = static_cast<int>(bytes.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  // With needed at 0, for empty or refused input, the result stays an empty string and &out[0] is
  // never handed over for a zero-size write.
  if (needed > 0) {
    EXPECT_EQ(needed, MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, &out[0], needed));
  }
  return out;
}

// One row serves both directions: the decode test converts bytes to wide, and the encode test
// converts wide to bytes. The name labels a failing row.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::wstring wide;
};

// The rows fix how many replacements malformed input yields. "\xE2\x82" followed by 'a' is a valid
// prefix cut short and gives one U+FFFD. "\xC0\xAF\xFF", the overlong E0 sequence and the
// surrogate ED A0 80 give one per byte, three each. F4 90 80 80 gives four.
TEST(MultiByteToWideChar, DecodesUtf8AndReplacesMalformedSubparts) {
#if defined(_WIN32)
  GTEST_SKIP() << "Wine counts the U+FFFD of malformed UTF-8 its own way; the platform's conversion is not ours";
#endif
  const std::wstring r(1, L'\xFFFD');
  const std::vector<DecodeCase> cases = {
      {"ascii", "abc", L"abc"},
      {"two bytes", "\xC3\xA9", L"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
      {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"lone continuation", "\x80" "a", r + L"a"},
      {"bad lead", "\xC0\xAF\xFF", r + r + r},
      {"truncated three", "\xE2\x82" "a", r + L"a"},
      {"truncated at end", "a\xF0\x9F\x98", L"a" + r},
      {"overlong three", "\xE0\x80\x80", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"largest", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
  };
  // Streaming c.name into the failure message tells which row broke.
  for (const DecodeCase& c : cases) EXPECT_EQ(c.wide, Convert(c.bytes)) << c.name;
}

TEST(MultiByteToWideChar, FollowsThePlatformConventions) {
  // Each check first fills the buffer with '#', so any write past the expected units shows up as a
  // changed sentinel.
  wchar_t buffer[8];
  // -1 counts and converts the terminating zero.
  EXPECT_EQ(4, MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0));
  std::fill(buffer, buffer + 8, L'#');
  EXPECT_EQ(4, MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 8));
  EXPECT_EQ(std::wstring(L"abc"), std::wstring(buffer));
  // "abc" with -1 writes exactly four units (three letters and the zero), so index 4 keeps its
  // sentinel.
  EXPECT_EQ(L'#', buffer[4]);
  // A buffer too small gives 0 and nothing is written past it.
  std::fill(buffer, buffer + 8, L'#');
  // "abcdef" with -1 needs 7 units. A size of 3 fails with 0, and indexes 3 to 7 must still hold
  // '#'.
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, buffer, 3));
  for (int i = 3; i < 8; ++i) EXPECT_EQ(L'#', buffer[i]);
  // Invalid arguments.
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, nullptr, -1, nullptr, 0));
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "abc", 0, nullptr, 0));
#if !defined(_WIN32)  // Wine takes any negative length as -1
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "abc", -2, nullptr, 0));
#endif
#if !defined(_WIN32)  // Wine counts here instead of refusing a null buffer with a size
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 4));
#endif
  // A negative buffer size is refused even when the buffer pointer is valid.
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "abc", 3, buffer, -1));
#if !defined(_WIN32)  // our layer knows only CP_ACP and CP_UTF8; the platform converts every code page
  EXPECT_EQ(0, MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 0));
#endif
  // CP_UTF8 converts like CP_ACP. Three units come back because the explicit length excludes the
  // terminator.
  EXPECT_EQ(3, MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 0));
}

// Mirrors Convert in the other direction: a sizing call with a null buffer, then a filling call
// that must report the same byte count.
std::string Encode(const std::wstring& wide) {
  const int count = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(needed), '\0');
  if (needed > 0) {
    EXPECT_EQ(needed, WideCharToMultiByte(CP_ACP, 0, wide.data(), count, &out[0], needed, nullptr, nullptr));
  }
  return out;
}

TEST(WideCharToMultiByte, EncodesUtf8AndReplacesWhatIsNoCharacter) {
  // r is the UTF-8 form of U+FFFD, which stands in the byte output wherever a wide unit is no
  // character.
  const std::string r = "\xEF\xBF\xBD";
  const std::vector<DecodeCase> cases = {
      {"ascii", "abc", L"abc"},
      {"two bytes", "\xC3\xA9", L"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
      {"largest", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
      {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"surrogate", r + "a", std::wstring(1, static_cast<wchar_t>(0xD800)) + L"a"},
      {"above U+10FFFF", r, std::wstring(1, static_cast<wchar_t>(0x110000))},
  };
  // Compares bytes this time, so the same rows check the reverse direction of the decode test.
  for (const DecodeCase& c : cases) EXPECT_EQ(c.bytes, Encode(c.wide)) << c.name;
}

TEST(WideCharToMultiByte, FollowsThePlatformConventions) {
  char buffer[8];
  EXPECT_EQ(4, WideCharToMultiByte(CP_ACP, 0, L"abc", -1, nullptr, 0, nullptr, nullptr));
  std::fill(buffer, buffer + 8, '#');
  // Preset to 1 so that the expected 0 shows the call itself wrote the flag.
  BOOL usedDefault = 1;
  EXPECT_EQ(4, WideCharToMultiByte(CP_UTF8, 0, L"abc", -1, buffer, 8, nullptr, &usedDefault));
  EXPECT_STREQ("abc", buffer);
  EXPECT_EQ('#', buffer[4]);
  EXPECT_EQ(0, usedDefault);
  // A buffer too small gives 0 and nothing is written past it.
  std::fill(buffer, buffer + 8, '#');
  // Two euro signs need 3 bytes each plus the zero, 7 in all. A 3-byte buffer is refused with 0
  // even though one sign alone would fit.
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, L"\u20AC\u20AC", -1, buffer, 3, nullptr, nullptr));
  for (int i = 3; i < 8; ++i) EXPECT_EQ('#', buffer[i]);
  // The rejected cases, unlike the decode test, run on every platform: a null source, zero length,
  // a negative length other than -1, a null buffer with a nonzero size, and code page 1252.
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, nullptr, -1, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, L"abc", 0, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, L"abc", -2, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, L"abc", 3, nullptr, 4, nullptr, nullptr));
  EXPECT_EQ(0, WideCharToMultiByte(1252, 0, L"abc", 3, nullptr, 0, nullptr, nullptr));
}

}  // namespace
