#pragma once
// The windows behind HWNDs: an SDL window, its 24-bit client pixels (what window DCs draw on)
// and its paint state. Everything runs on the UI thread.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <kelimage/platform/windef.h>
#include <kelimage/platform/winuser.h>

class CWnd;

namespace kelplat {

struct WindowRecord {
  // Every message goes to `proc`. A CWnd's window has the object procedure, which hands the
  // message to `owner` (null once the object lets go: the window then gets nothing).
  WNDPROC proc = nullptr;
  CWnd* owner = nullptr;
  ATOM classAtom = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<std::uint8_t> extraBytes;  // the class's cbWndExtra, zeroed
  SDL_Window* sdl = nullptr;
  int width = 0;
  int height = 0;
  int clientStride = 0;
  std::vector<std::uint8_t> client;   // clientStride x height bytes, B, G, R, rows top-down
  std::vector<SDL_Rect> unpresented;  // blocks drawn during the paint, shown at EndPaint
  bool invalid = false;
  bool eraseNeeded = false;  // InvalidateRect asked for the background to be erased
  RECT invalidRect{};
  RECT paintRect{};  // the update area the current paint was handed (WM_ERASEBKGND fills it)
  WNDPROC superProc = nullptr;  // a CWnd's window of a registered class: that class's procedure
  bool destroyNotified = false;  // WM_DESTROY was sent
  bool ncDestroyNotified = false;  // WM_NCDESTROY was sent
  // How the client pixels are shown (window_scale.cpp): each as a scale x scale block, the
  // client's corner at (offsetX, offsetY) of the SDL window. Fullscreen picks the largest scale
  // that fits the screen, centred on black; leaving it returns to windowedScale.
  int scale = 1;
  int offsetX = 0;
  int offsetY = 0;
  int windowedScale = 1;
  bool fullscreen = false;
  int windowedX = 0;  // where the window stood before fullscreen
  int windowedY = 0;
  std::shared_ptr<SDL_Surface> staging;  // the client in the screen's format, for scaled blits
  bool destroying = false;
};

// Starts SDL video once: the display's driver, or the offscreen driver when none works.
bool EnsureVideo();

HWND AddWindow(std::unique_ptr<WindowRecord> record);
WindowRecord* FindWindow(HWND handle);  // null once destruction has begun
HWND FindWindowBySdlId(std::uint32_t id);
void RemoveWindow(HWND handle);
std::vector<HWND> AllWindows();
void SetActiveWindow(HWND handle);
HWND ActiveWindow();

void ResizeClient(WindowRecord* window, int width, int height);
// Converts blocks of the client pixels into the SDL window's pixels and shows them.
void PresentBlocks(WindowRecord* window, const SDL_Rect* blocks, int count);

}  // namespace kelplat

namespace kelplat {

// Makes a hidden SDL window with a client area of width x height and adds it to the table
// with the given procedure; null when SDL cannot make one. No message is sent.
HWND CreateBareWindow(WNDPROC proc, const char* title, int x, int y, int width, int height);
// The procedure of the windows CWnd::Create makes: WM_NCCREATE ties the window to the CWnd in
// lpCreateParams, then each message goes to that object's WindowProc.
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window is gone: the temporary object CWnd::FromHandle made for it goes too.
void ForgetTemporaryObject(HWND handle);
// Class background and cursor of a window (for DefWindowProc).
HBRUSH ClassBackground(ATOM atom);
// CWnd::CreateEx: the next CreateWindowEx ties its window to this object (ObjectWindowProc),
// keeping the class's procedure as the one CWnd::DefWindowProc calls.
void SetPendingObject(CWnd* object);
// DefWindowProc.
LRESULT DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The object is going away: the window gets no more messages from here on.
void DetachOwner(HWND handle);

}  // namespace kelplat
