// The window-scaling host extensions on Windows. The display's scale comes from the platform
// (GetDpiForWindow where user32 has it, the screen DC's LOGPIXELSX before that); scaled and
// fullscreen presentation are not there yet on this platform: both calls answer FALSE.
#include <windows.h>

#include <kelimage/platform/kelwindow.h>

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

UINT WindowDpi(HWND hWnd) {
  static const auto forWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(hWnd)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

BOOL KelSetWindowScale(HWND, int) { return FALSE; }

BOOL KelSetFullscreen(HWND, BOOL) { return FALSE; }

int KelGetDisplayScale(HWND hWnd) {
  if (hWnd == nullptr || !IsWindow(hWnd)) return 100;
  return static_cast<int>((WindowDpi(hWnd) * 100 + 48) / 96);
}
