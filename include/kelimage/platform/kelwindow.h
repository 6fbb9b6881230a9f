#pragma once
// What a Linux host needs beyond the platform's own names: running the message loop, stepping
// it without waiting (tests, headless frames), and reading back what a window shows.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

// Runs until PostQuitMessage or until the last window is destroyed; returns the exit code.
KELPLATFORM_API int KelRunMessageLoop();

// Dispatches every event that is waiting, then sends WM_PAINT to each invalid window. Never
// waits. Returns FALSE once PostQuitMessage was called or no window is left.
KELPLATFORM_API BOOL KelPumpMessages();

// Copies the pixels the window shows (what its paints have presented), rows top-down, bytes
// blue, green, red, into `bgr` with `stride` bytes from one row to the next. The buffer must
// hold `stride` x client height bytes with stride >= client width x 3. FALSE for an unknown window.
KELPLATFORM_API BOOL KelReadWindowPixels(HWND hWnd, BYTE* bgr, int stride);
