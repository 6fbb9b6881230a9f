// Presentation of client pixels: the plain per-block conversion, and the fast path that converts
// the union of what changed once (see window_present_p.h for the guarantee).
#include "window/window_present_p.h"
#include "window/window_scale_p.h"

#include <algorithm>
#include <map>
#include <vector>

#include <pixman.h>

#include "runtime_p.h"

namespace kelplat {
namespace {

struct Presentation {
  bool plain = false;
  // The SDL surface shows the client pixels everywhere outside `changed`; `surface`, `width`
  // and `height` are what that was last established on.
  bool inSync = false;
  const SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  int scale = 1;
  int offsetX = 0;
  int offsetY = 0;
  bool resend = false;  // the window system lost what it showed: send the whole surface again
  // Paints left whose copies skip comparing: when most of the window changed (a video, a new
  // scene), comparing only costs, so it pauses for a few paints and then looks again.
  int comparesOff = 0;
  std::vector<SDL_Rect> changed;  // changed parts drawn during the current paint
};

constexpr int kPaintsWithoutComparing = 8;

std::uint64_t convertedPixels = 0;

std::map<HWND, Presentation>& Presentations() {
  static auto* table = new std::map<HWND, Presentation>();  // lives to the end of the process
  return *table;
}

Presentation* FindPresentationBySdlId(Uint32 id) {
  HWND handle = FindWindowBySdlId(id);
  auto found = Presentations().find(handle);
  return handle != nullptr && found != Presentations().end() ? &found->second : nullptr;
}

// Window events that SDL reports as they arrive: an exposed window has lost what it showed, and
// a resized one gets a new surface whose contents are the driver's.
int WatchWindowEvents(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 0;
  const Uint8 what = event->window.event;
  if (what != SDL_WINDOWEVENT_EXPOSED && what != SDL_WINDOWEVENT_SIZE_CHANGED && what != SDL_WINDOWEVENT_RESIZED) {
    return 0;
  }
  if (Presentation* p = FindPresentationBySdlId(event->window.windowID)) {
    if (what == SDL_WINDOWEVENT_EXPOSED) {
      p->resend = true;
    } else {
      p->inSync = false;
    }
  }
  return 0;
}

// The record of a live window; records of destroyed windows are dropped on the way.
Presentation& PresentationOf(HWND handle) {
  auto& table = Presentations();
  auto found = table.find(handle);
  if (found != table.end()) return found->second;
  // Once per new window rather than once per process: SDL drops its watches when it quits.
  SDL_DelEventWatch(WatchWindowEvents, nullptr);
  SDL_AddEventWatch(WatchWindowEvents, nullptr);
  for (auto it = table.begin(); it != table.end();) it = FindWindow(it->first) == nullptr ? table.erase(it) : std::next(it);
  Presentation& created = table[handle];
  created.plain = kel::TheRuntime().referenceForced;
  return created;
}

SDL_Rect ToSdl(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

// The union of `rects` inside `bounds` as disjoint rectangles, pixman's region: y-x bands, each
// band's stretches merged and bands of equal stretches joined, so that each pixel is converted
// and sent once.
std::vector<SDL_Rect> DisjointUnion(const std::vector<SDL_Rect>& rects, const SDL_Rect& bounds) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const SDL_Rect& r : rects) {
    SDL_Rect c;  // clipped first, so that no edge sum can overflow
    if (SDL_IntersectRect(&r, &bounds, &c)) boxes.push_back({c.x, c.y, c.x + c.w, c.y + c.h});
  }
  pixman_region32_t region;
  pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
  int count = 0;
  const pixman_box32_t* pieces = pixman_region32_rectangles(&region, &count);
  std::vector<SDL_Rect> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const pixman_box32_t& b = pieces[i];
    out.push_back({b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1});
  }
  pixman_region32_fini(&region);
  return out;
}

// Converts the rectangles (inside the surface) from client pixels into the surface; returns
// the surface rectangles written.
std::vector<SDL_Rect> ConvertRects(WindowRecord* window, SDL_Surface* surface, const std::vector<SDL_Rect>& rects) {
  std::vector<SDL_Rect> shown;
  ConvertClientRects(window, surface, rects.data(), static_cast<int>(rects.size()), &shown);
  for (const SDL_Rect& r : rects) convertedPixels += static_cast<std::uint64_t>(r.w) * r.h;
  return shown;
}

// The client pixels cover the surface at the window's placement (a scaled one: all of the
// client fits; one to one: the surface is the client's size).
bool ClientFills(const WindowRecord* window, const SDL_Surface* surface) {
  if (!ShowsScaled(window)) return surface->w == window->width && surface->h == window->height;
  const SDL_Rect bounds = ClientBoundsOn(window, surface);
  return bounds.w == window->width && bounds.h == window->height;
}

std::uint64_t Area(const std::vector<SDL_Rect>& rects) {
  std::uint64_t area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<std::uint64_t>(r.w) * r.h;
  return area;
}

// Changes scattered in many small pieces: their bounding box, so that working out the union
// never costs more than converting. Pixels that did not change show what they hold already, so
// converting them again shows the same.
std::vector<SDL_Rect> Bounded(const std::vector<SDL_Rect>& changed) {
  constexpr std::size_t kMostPieces = 256;
  if (changed.size() <= kMostPieces) return changed;
  SDL_Rect box = changed.front();
  for (const SDL_Rect& r : changed) SDL_UnionRect(&box, &r, &box);
  return {box};
}

void PresentPlain(WindowRecord* window, const std::vector<SDL_Rect>& blocks) {
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) return;
  const SDL_Rect bounds{0, 0, std::min(window->width, surface->w), std::min(window->height, surface->h)};
  for (const SDL_Rect& b : blocks) {
    SDL_Rect r;
    if (SDL_IntersectRect(&b, &bounds, &r)) convertedPixels += static_cast<std::uint64_t>(r.w) * r.h;
  }
  PresentBlocks(window, blocks.data(), static_cast<int>(blocks.size()));
}

// Shows `blocks` (everything drawn) or, while the screen agrees with the client pixels
// elsewhere, only `changed`; each pixel of the union is converted once.
void PresentFast(Presentation& p, WindowRecord* window, const std::vector<SDL_Rect>& blocks,
                 const std::vector<SDL_Rect>& changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) return;
  UpdatePlacement(window, surface);
  const bool samePlacement = p.scale == window->scale && p.offsetX == window->offsetX && p.offsetY == window->offsetY;
  const bool sameSurface = p.surface == surface && p.width == window->width && p.height == window->height &&
                           samePlacement && ClientFills(window, surface);
  if (!sameSurface) p.inSync = false;
  const SDL_Rect bounds = ShowsScaled(window) ? ClientBoundsOn(window, surface)
                                              : SDL_Rect{0, 0, std::min(window->width, surface->w),
                                                         std::min(window->height, surface->h)};
  std::vector<SDL_Rect> rects;
  if (!sameSurface && (ShowsScaled(window) || !samePlacement)) {
    // A new scale, place or surface: the client pixels are what the window shows, so all of
    // them go to the screen again, on black where they do not reach.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    rects.push_back(bounds);
    p.resend = true;
  } else {
    rects = DisjointUnion(p.inSync ? Bounded(changed) : blocks, bounds);
  }
  const std::vector<SDL_Rect> shown = ConvertRects(window, surface, rects);
  if (p.resend) {
    SDL_UpdateWindowSurface(window->sdl);
    p.resend = false;
  } else if (!shown.empty()) {
    SDL_UpdateWindowSurfaceRects(window->sdl, shown.data(), static_cast<int>(shown.size()));
  }
  const std::uint64_t boundsArea = static_cast<std::uint64_t>(bounds.w) * bounds.h;
  if (p.comparesOff > 0) {
    --p.comparesOff;
  } else if (p.inSync && Area(rects) * 2 >= boundsArea) {
    p.comparesOff = kPaintsWithoutComparing;
  }
  // Disjoint pieces of the bounds that add up to its area cover all of it.
  if (!p.inSync && ClientFills(window, surface) && Area(rects) == boundsArea) {
    p.inSync = true;
    p.surface = surface;
    p.scale = window->scale;
    p.offsetX = window->offsetX;
    p.offsetY = window->offsetY;
    p.width = window->width;
    p.height = window->height;
  }
}

}  // namespace

void NoteClientDrawn(HWND handle, WindowRecord* window, bool painting, const PixelRect& block,
                     const PixelRect* changed, int count) {
  Presentation& p = PresentationOf(handle);
  if (painting) {
    window->unpresented.push_back(ToSdl(block));
    for (int i = 0; i < count; ++i) p.changed.push_back(ToSdl(changed[i]));
    return;
  }
  const std::vector<SDL_Rect> blocks{ToSdl(block)};
  if (p.plain) {
    PresentPlain(window, blocks);
    return;
  }
  std::vector<SDL_Rect> parts;
  for (int i = 0; i < count; ++i) parts.push_back(ToSdl(changed[i]));
  PresentFast(p, window, blocks, parts);
}

void PresentPaint(HWND handle, WindowRecord* window) {
  Presentation& p = PresentationOf(handle);
  std::vector<SDL_Rect> blocks;
  std::vector<SDL_Rect> changed;
  blocks.swap(window->unpresented);
  changed.swap(p.changed);
  if (p.plain) {
    PresentPlain(window, blocks);
  } else {
    PresentFast(p, window, blocks, changed);
  }
}

bool PresentsChangesOnly(HWND handle) {
  const Presentation& p = PresentationOf(handle);
  return !p.plain && p.comparesOff == 0;
}

void UsePlainPresentation(HWND handle, bool plain) {
  Presentation& p = PresentationOf(handle);
  p.plain = plain;
  p.inSync = false;
}

std::uint64_t ConvertedPixelCount() { return convertedPixels; }

}  // namespace kelplat
