#pragma once
// Time: the millisecond tick, the performance counter and sleeping. All of them count on a
// monotonic clock, so a change of the wall clock never makes them jump.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

// Milliseconds since the system started; GetTickCount wraps to 0 after about 49.7 days.
KELPLATFORM_API DWORD GetTickCount();
KELPLATFORM_API ULONGLONG GetTickCount64();

// The counter ticks QueryPerformanceFrequency times a second; both are fixed while the
// process runs. FALSE (and nothing written) for a null pointer.
KELPLATFORM_API BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
KELPLATFORM_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// Suspends the calling thread for at least the given number of milliseconds (0: yields).
KELPLATFORM_API void Sleep(DWORD dwMilliseconds);

// The entry point of a plain Win32 program. Linked with kelimage_main, a program that defines
// WinMain (and no main) starts there, as on the platform.
extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);
