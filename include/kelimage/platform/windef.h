#pragma once
// The platform's basic types, with the platform's widths: LONG, DWORD and ULONG are 32-bit
// here too (not the 64-bit long of LP64), so records keep their sizes (BITMAPINFOHEADER is 40 bytes).
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef int INT;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef unsigned int UINT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::uint32_t UINT32;
typedef void VOID;
typedef std::uint8_t BYTE;
typedef float REAL;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef std::intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef wchar_t WCHAR;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef void* HGDIOBJ;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are pointers to distinct incomplete types, so they do not mix by accident.
struct HDC__;
typedef HDC__* HDC;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

// Calling conventions of the platform's callbacks; one convention here.
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;

// A 64-bit value that can also be read as two 32-bit halves, as the platform lays it out.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

// Text of the program's character width: narrow (UTF-8) unless UNICODE is defined.
#ifdef UNICODE
typedef WCHAR TCHAR;
#define KEL_TEXT_(s) L##s
#else
typedef CHAR TCHAR;
#define KEL_TEXT_(s) s
#endif
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
#ifndef TEXT
#define TEXT(s) KEL_TEXT_(s)
#endif
#ifndef _T
#define _T(s) KEL_TEXT_(s)
#endif

static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4, "platform widths");
