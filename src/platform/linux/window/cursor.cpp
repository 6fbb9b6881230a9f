// The standard cursors: LoadCursor hands out one shared handle per cursor, SetCursor shows it
// (a null cursor hides the pointer), as on the platform.
#include <iterator>

#include <kelimage/platform/winuser.h>

#include "window/window_table_p.h"

namespace kelplat {
namespace {

struct StandardCursor {
  WORD id;
  SDL_SystemCursor shape;
  SDL_Cursor* sdl;
};

// The up arrow has no shape of its own in SDL and shows as the arrow.
StandardCursor kCursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW, nullptr},     {32513, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {32514, SDL_SYSTEM_CURSOR_WAIT, nullptr},      {32515, SDL_SYSTEM_CURSOR_CROSSHAIR, nullptr},
    {32516, SDL_SYSTEM_CURSOR_ARROW, nullptr},     {32642, SDL_SYSTEM_CURSOR_SIZENWSE, nullptr},
    {32643, SDL_SYSTEM_CURSOR_SIZENESW, nullptr},  {32644, SDL_SYSTEM_CURSOR_SIZEWE, nullptr},
    {32645, SDL_SYSTEM_CURSOR_SIZENS, nullptr},    {32646, SDL_SYSTEM_CURSOR_SIZEALL, nullptr},
    {32648, SDL_SYSTEM_CURSOR_NO, nullptr},        {32649, SDL_SYSTEM_CURSOR_HAND, nullptr},
    {32650, SDL_SYSTEM_CURSOR_WAITARROW, nullptr},
};

HCURSOR current = nullptr;
bool currentKnown = false;

HCURSOR HandleOf(const StandardCursor& c) { return reinterpret_cast<HCURSOR>(const_cast<StandardCursor*>(&c)); }

StandardCursor* CursorOf(HCURSOR handle) {
  for (StandardCursor& c : kCursors) {
    if (HandleOf(c) == handle) return &c;
  }
  return nullptr;
}

HCURSOR Load(HINSTANCE instance, ULONG_PTR name) {
  // Only the standard cursors are known: a named resource or a module's cursor is not found.
  if (instance != nullptr || name > 0xFFFF) return nullptr;
  for (const StandardCursor& c : kCursors) {
    if (c.id == name) return HandleOf(c);
  }
  return nullptr;
}

}  // namespace
}  // namespace kelplat

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  return kelplat::Load(hInstance, reinterpret_cast<ULONG_PTR>(lpCursorName));
}

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  return kelplat::Load(hInstance, reinterpret_cast<ULONG_PTR>(lpCursorName));
}

HCURSOR SetCursor(HCURSOR hCursor) {
  kelplat::StandardCursor* cursor = kelplat::CursorOf(hCursor);
  if (hCursor != nullptr && cursor == nullptr) return kelplat::current;
  const HCURSOR previous = kelplat::current;
  // Set on every mouse move by the default WM_SETCURSOR: only a change reaches SDL.
  if (kelplat::currentKnown && hCursor == previous) return previous;
  if (!kelplat::EnsureVideo()) return previous;
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    if (cursor->sdl == nullptr) cursor->sdl = SDL_CreateSystemCursor(cursor->shape);
    if (cursor->sdl != nullptr) SDL_SetCursor(cursor->sdl);
    SDL_ShowCursor(SDL_ENABLE);
  }
  kelplat::current = hCursor;
  kelplat::currentKnown = true;
  return previous;
}

HCURSOR GetCursor() { return kelplat::currentKnown ? kelplat::current : LoadCursorA(nullptr, IDC_ARROW); }
