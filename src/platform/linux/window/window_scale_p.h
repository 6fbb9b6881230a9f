#pragma once
// Scaled presentation: a window's client pixels shown as scale x scale blocks (nearest
// neighbour, exact), placed at an offset of the SDL window (fullscreen, centred on black),
// and the mapping of pointer coordinates back to client pixels.
#include <SDL.h>

#include <vector>

#include <kelimage/platform/windef.h>

#include "window/window_table_p.h"

namespace kelplat {

// Whether the client is shown other than one to one at the window's corner.
inline bool ShowsScaled(const WindowRecord* window) { return window->scale != 1 || window->fullscreen; }

// Works the scale and offset out from the surface's size (fullscreen) or the set scale; true
// when they differ from what the window showed with until now.
bool UpdatePlacement(WindowRecord* window, const SDL_Surface* surface);

// The client pixels that fit on the surface at the window's placement.
SDL_Rect ClientBoundsOn(const WindowRecord* window, const SDL_Surface* surface);

// Converts client rectangles (inside ClientBoundsOn) into the surface at the window's scale
// and placement; appends the surface rectangles written to `shown`.
void ConvertClientRects(WindowRecord* window, SDL_Surface* surface, const SDL_Rect* rects, int count,
                        std::vector<SDL_Rect>* shown);

// Pointer coordinates in the SDL window to client pixels (rounded down).
POINT WindowToClient(const WindowRecord* window, int x, int y);

}  // namespace kelplat
