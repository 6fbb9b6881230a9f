// The window table, SDL start-up and presentation of client pixels.
#include <algorithm>
#include <map>

#include "window/window_table_p.h"
#include "window/window_scale_p.h"

namespace kelplat {
namespace {

struct Table {
  std::uintptr_t nextHandle = 0x10;
  std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
  HWND active = nullptr;
};

Table& table() {
  static Table* instance = new Table();  // lives to the end of the process
  return *instance;
}

std::uintptr_t Key(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

// Window pixels stay in the driver's own software framebuffer: what a paint presents is then
// exactly the bytes we wrote, and no GL stack is loaded just to show a 24-bit picture.
bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing a window is the window's own business (WM_CLOSE); SDL_QUIT then only means that
  // the process was asked to stop (SIGINT, SIGTERM), which ends the message loop.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

HWND AddWindow(std::unique_ptr<WindowRecord> record) {
  std::uintptr_t key = table().nextHandle;
  table().nextHandle += 0x10;
  table().windows.emplace(key, std::move(record));
  return reinterpret_cast<HWND>(key);
}

WindowRecord* FindWindow(HWND handle) {
  auto found = table().windows.find(Key(handle));
  if (found == table().windows.end() || found->second->destroying) return nullptr;
  return found->second.get();
}

HWND FindWindowBySdlId(std::uint32_t id) {
  for (auto& [key, record] : table().windows) {
    if (!record->destroying && SDL_GetWindowID(record->sdl) == id) return reinterpret_cast<HWND>(key);
  }
  return nullptr;
}

void RemoveWindow(HWND handle) {
  auto found = table().windows.find(Key(handle));
  if (found == table().windows.end()) return;
  if (found->second->sdl != nullptr) SDL_DestroyWindow(found->second->sdl);
  table().windows.erase(found);
  if (table().active == handle) table().active = nullptr;
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> handles;
  for (auto& [key, record] : table().windows) {
    if (!record->destroying) handles.push_back(reinterpret_cast<HWND>(key));
  }
  return handles;
}

void SetActiveWindow(HWND handle) { table().active = handle; }

HWND ActiveWindow() { return FindWindow(table().active) != nullptr ? table().active : nullptr; }

void ResizeClient(WindowRecord* window, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> client(static_cast<std::size_t>(stride) * height, 0);
  const int keepRows = std::min(height, window->height);
  const int keepBytes = std::min(width, window->width) * 3;
  for (int y = 0; y < keepRows; ++y) {
    std::copy_n(window->client.data() + static_cast<std::size_t>(y) * window->clientStride, keepBytes,
                client.data() + static_cast<std::size_t>(y) * stride);
  }
  window->client.swap(client);
  window->clientStride = stride;
  window->width = width;
  window->height = height;
  window->unpresented.clear();
}

void PresentBlocks(WindowRecord* window, const SDL_Rect* blocks, int count) {
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr || count <= 0) return;
  if (UpdatePlacement(window, surface)) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const SDL_Rect bounds = ClientBoundsOn(window, surface);
  std::vector<SDL_Rect> inside;
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_IntersectRect(&blocks[i], &bounds, &r)) inside.push_back(r);
  }
  std::vector<SDL_Rect> shown;
  ConvertClientRects(window, surface, inside.data(), static_cast<int>(inside.size()), &shown);
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window->sdl, shown.data(), static_cast<int>(shown.size()));
}

}  // namespace kelplat
