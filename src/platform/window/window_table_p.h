#pragma once
// The windows behind HWNDs: an SDL window, its 24-bit client pixels (what window DCs draw on)
// and its paint state. Everything runs on the UI thread.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <kelimage/platform/windef.h>

class CWnd;

namespace kelplat {

struct WindowRecord {
  CWnd* owner = nullptr;  // receives the messages; null once the object lets go
  SDL_Window* sdl = nullptr;
  int width = 0;
  int height = 0;
  int clientStride = 0;
  std::vector<std::uint8_t> client;   // clientStride x height bytes, B, G, R, rows top-down
  std::vector<SDL_Rect> unpresented;  // blocks drawn during the paint, shown at EndPaint
  bool invalid = false;
  RECT invalidRect{};
  bool destroyNotified = false;  // WM_DESTROY was sent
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

// Makes a hidden window whose messages go to `owner`; null when SDL cannot make one.
HWND CreateOwnedWindow(CWnd* owner, const char* title, int width, int height);
// The object is going away: the window gets no more messages from here on.
void DetachOwner(HWND handle);

}  // namespace kelplat
