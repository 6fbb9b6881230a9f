#pragma once
// Only what carries KELPLATFORM_API is visible from the shared library (libkelplatform.so,
// kelplatform.dll). On Windows a host imports from the DLL; the static twin (KELPLATFORM_STATIC)
// neither exports nor imports.
#if defined(_WIN32)
#if defined(KELPLATFORM_STATIC)
#define KELPLATFORM_API
#elif defined(KELPLATFORM_BUILDING)
#define KELPLATFORM_API __declspec(dllexport)
#else
#define KELPLATFORM_API __declspec(dllimport)
#endif
#elif defined(KELPLATFORM_BUILDING)
#define KELPLATFORM_API __attribute__((visibility("default")))
#else
#define KELPLATFORM_API
#endif
