#pragma once
// Only what carries KEL_API is visible from the shared library (libkelimage.so, kelimage.dll);
// everything else stays hidden. On Windows a host imports from the DLL; the static twin
// (KELIMAGE_STATIC) neither exports nor imports.
#if defined(_WIN32)
#if defined(KELIMAGE_STATIC)
#define KEL_API
#elif defined(KELIMAGE_BUILDING)
#define KEL_API __declspec(dllexport)
#else
#define KEL_API __declspec(dllimport)
#endif
#elif defined(KELIMAGE_BUILDING)
#define KEL_API __attribute__((visibility("default")))
#else
#define KEL_API
#endif
