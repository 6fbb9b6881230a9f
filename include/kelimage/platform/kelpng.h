#pragma once
// Saving what is shown as a PNG file: 24-bit pixels from memory (a surface's back buffer) or
// the pixels a window presents. Written through the platform's own image encoder.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

// Writes width x height pixels, bytes blue, green, red, rows top-down `stride` bytes apart
// (negative for rows stored bottom-up from `bgr`), to `path` (UTF-8). FALSE, and nothing
// written, for a null buffer or path, an empty size, a stride shorter than a row or INT_MIN (whose
// magnitude is no int); FALSE when the file cannot be written.
KELPLATFORM_API BOOL KelSaveBgrPng(const char* path, const BYTE* bgr, int width, int height, int stride);

// Writes what the window presents (as KelReadWindowPixels reads it). FALSE for an unknown window
// or a file that cannot be written.
KELPLATFORM_API BOOL KelSaveWindowPng(HWND hWnd, const char* path);
