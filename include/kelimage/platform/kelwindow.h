#pragma once
// What a host needs beyond the platform's own names: running the message loop, stepping it
// without waiting (tests, headless frames), reading back what a window shows, and showing a
// window scaled or fullscreen.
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

// Shows each client pixel as a scale x scale block (nearest neighbour, 1 to 16): the window
// grows to scale times its client size, while the client area, its DCs, GetClientRect and the
// mouse messages stay in client pixels (a point on the screen maps to the pixel whose block
// holds it). FALSE for an unknown window or a scale out of range. On Windows the window must be
// a CWnd's, and the client-pixel view holds for what goes through CWnd and its DCs (CPaintDC,
// CClientDC, the CWnd members); user32's own calls see the window's real pixels.
KELPLATFORM_API BOOL KelSetWindowScale(HWND hWnd, int scale);

// TRUE: the window covers its screen and shows the client at the largest integer scale that
// fits, centred on black; FALSE: back to the window and scale it had. Also where no window
// manager runs. FALSE for an unknown window.
KELPLATFORM_API BOOL KelSetFullscreen(HWND hWnd, BOOL fullscreen);

// The scale the display asks for, in percent of 96 dots per inch (100, 150, 200...), as the
// platform reports it for the window's display; 100 when it reports nothing.
KELPLATFORM_API int KelGetDisplayScale(HWND hWnd);
