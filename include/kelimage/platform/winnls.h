#pragma once
// Code-page conversion. The host's narrow text (CP_ACP) is UTF-8 here; malformed bytes become
// U+FFFD. Wide characters are wchar_t (32-bit on Linux).
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#define CP_ACP 0
#define CP_UTF8 65001

// As on the platform: cbMultiByte -1 converts up to and including the terminating zero;
// cchWideChar 0 asks for the number of wide characters needed; a buffer too small gives 0
// and writes nothing past cchWideChar.
KELPLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int cbMultiByte,
                                        LPWSTR wideCharStr, int cchWideChar);

// Wide to narrow, as on the platform: cchWideChar -1 converts up to and including the
// terminating zero; cbMultiByte 0 asks for the number of bytes needed; a buffer too small gives
// 0. A wide character that is no Unicode scalar value becomes U+FFFD (the default character
// arguments are accepted and ignored: UTF-8 can carry every character).
KELPLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int cchWideChar,
                                        LPSTR multiByteStr, int cbMultiByte, LPCSTR defaultChar,
                                        BOOL* usedDefaultChar);
