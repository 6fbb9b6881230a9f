// Compiled into every test executable: unless the caller chose otherwise, tests run without a
// display, on SDL's offscreen video driver.
#include <cstdlib>

namespace {
const bool kOffscreenChosen = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();
}  // namespace
