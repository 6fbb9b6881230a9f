// Compiled into every test executable: unless the caller chose otherwise, tests run without a
// display, on SDL's offscreen video driver (Linux; on Windows the variable means nothing).
#include "support/image_files.h"

namespace {
const bool kOffscreenChosen = [] {
  keltest::SetEnvironment("SDL_VIDEODRIVER", "offscreen", false);
  return true;
}();
}  // namespace
