#pragma once
// Reading failures: the name of a GDI+ status, and an opt-in diagnostic log that says why a
// picture, a TGA file or a font did not load, or why a text sprite has no text. The library
// stays silent unless a host asks: the log writes to standard error only when the environment
// variable KELIMAGE_LOG is set (to anything but "", "0", "false", "off" or "no", in any case)
// or after KelSetLogEnabled(TRUE).
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/windef.h>

// The status's name as the platform's headers spell it ("Ok", "FileNotFound",
// "GdiplusNotInitialized", ...); "unknown status" for a value that names none.
KELPLATFORM_API const char* KelStatusText(Gdiplus::Status status);

// Whether the log writes; the environment is read once, at the first call.
KELPLATFORM_API BOOL KelLogEnabled();

// Turns the log on or off for the rest of the process, whatever the environment says.
KELPLATFORM_API void KelSetLogEnabled(BOOL enabled);

// One line "kelimage: <message>" on standard error, printf-style, when the log is on.
KELPLATFORM_API void KelLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
