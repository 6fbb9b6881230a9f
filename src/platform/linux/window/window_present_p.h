#pragma once
// Showing a window's client pixels on screen. What window DCs draw is noted as it is drawn and
// sent to the SDL window at once (outside a paint) or when the paint ends.
//
// Guarantee: after each presentation the SDL window shows, pixel for pixel, what converting
// every drawn block on its own would show. The fast path gets there by converting only what
// changed: once a presentation has covered the whole window, the screen shows the client
// pixels everywhere, and from then on only the changed parts that copies report (plus whatever
// other drawing touched) are converted, each pixel once however many blocks cover it.
// Anything that may break that agreement (a resize, a new SDL surface) drops back to converting
// whole blocks until a presentation covers the window again.
#include <cstdint>

#include <kelimage/platform/windef.h>

#include "internal/pixel_target_p.h"
#include "window/window_table_p.h"

namespace kelplat {

// `block` was drawn into the window's client pixels; only `changed` took new values.
// `painting`: drawn through a paint DC, shown by PresentPaint; otherwise shown at once.
void NoteClientDrawn(HWND handle, WindowRecord* window, bool painting, const PixelRect& block,
                     const PixelRect* changed, int count);
// Shows what the window's paint drew (EndPaint).
void PresentPaint(HWND handle, WindowRecord* window);
// Whether copies into the window's pixels should report what they changed.
bool PresentsChangesOnly(HWND handle);

// The plain reference: every drawn block converted as it is, in drawing order, as often as it
// was drawn. Chosen for all windows by KELIMAGE_REFERENCE=1, or for one window (tests).
void UsePlainPresentation(HWND handle, bool plain);
// Pixels converted for the screen since the process started (the benchmark's measure).
std::uint64_t ConvertedPixelCount();

}  // namespace kelplat
