// kelimage-demo: opens the demo window, or renders frames without a display.
//
//   kelimage-demo                                 a real window (needs a display)
//   kelimage-demo --headless --frames N --out DIR N frames as DIR/frame_000.png ...
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/kelwindow.h>

#include "demo_scene.h"

namespace {

// Settings read from the command line; each one keeps its default here unless a valid option
// replaces it. frames and tour are used only by the headless run, and seconds, scale and paused
// only by the window.
struct Options {
  bool headless = false;
  bool help = false;
  bool tour = true;
  bool paused = false;
  int frames = 120;
  // 0 means no time limit: RunWindow calls CloseAfter only when this is above 0.
  int seconds = 0;
  int width = 960;
  int height = 600;
  int scale = 1;
  // Empty means the headless frames are painted but not written.
  std::string out;
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: kelimage-demo [--headless] [--frames N] [--out DIR] [--size WxH] [--seconds S]\n"
               "                     [--scale N] [--no-tour] [--paused] [--help]\n"
               "\n"
               "With a display, opens a window: soft TGA orbs, a colour-keyed saucer and a fading\n"
               "picture move over a background; the blue button pauses the animation, the green one\n"
               "outlines the rectangles repainted in each frame. Keys: Space pauses, Escape quits,\n"
               "the arrows move the saucer.\n"
               "\n"
               "  --headless   render without a display (SDL's offscreen driver); the default when\n"
               "               neither DISPLAY nor WAYLAND_DISPLAY is set\n"
               "  --frames N   frames to render headless (default 120)\n"
               "  --out DIR    write the headless frames as DIR/frame_000.png, ... (made if missing)\n"
               "  --size WxH   window size in pixels (default 960x600)\n"
               "  --seconds S  window: close after S seconds (default: when the window is closed)\n"
               "  --scale N    window: show each pixel as an N x N block (1 to 16; F11: fullscreen)\n"
               "  --no-tour    headless: no scripted clicks on the buttons (for measuring)\n"
               "  --paused     window: start with the animation paused (an idle window)\n"
               "  --help       this text\n");
}

// errno is cleared first so that an overflow reported by strtol is caught. Empty text, trailing
// characters ("12x") and values outside [low, high] are rejected. *value is written only on
// success, so the default stays on failure; for example, "--frames 0" fails because its low is 1.
bool ParseInt(const char* text, int low, int high, int* value) {
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < low || parsed > high) {
    return false;
  }
  *value = static_cast<int>(parsed);
  return true;
}

// Splits at the first 'x': "960x600" gives 960 and 600, each of which must lie in 64..8192. A
// failure makes main exit with 2, so a width set before the height fails is never used.
bool ParseSize(const std::string& text, int* width, int* height) {
  const size_t cross = text.find('x');
  return cross != std::string::npos && ParseInt(text.substr(0, cross).c_str(), 64, 8192, width) &&
         ParseInt(text.substr(cross + 1).c_str(), 64, 8192, height);
}

// Options that take a value need another argument after them; a trailing "--frames" has none and
// falls to the unknown branch. --help does not stop the scan, so a later bad argument still fails.
// A repeated option keeps its last value.
bool ParseArguments(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--no-tour") {
      options->tour = false;
    } else if (arg == "--paused") {
      options->paused = true;
    } else if (arg == "--frames" && hasValue) {
      // The ++i consumes the value so the loop does not read it as an option.
      if (!ParseInt(argv[++i], 1, 1000000, &options->frames)) return false;
    } else if (arg == "--seconds" && hasValue) {
      if (!ParseInt(argv[++i], 1, 86400, &options->seconds)) return false;
    } else if (arg == "--out" && hasValue) {
      options->out = argv[++i];
    } else if (arg == "--scale" && hasValue) {
      if (!ParseInt(argv[++i], 1, 16, &options->scale)) return false;
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(argv[++i], &options->width, &options->height)) return false;
    } else {
      std::fprintf(stderr, "kelimage-demo: unknown or incomplete argument '%s'\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// Sends the message synchronously to the button's centre; a button at (10, 20) that is 96 x 32
// gets (58, 36). wParam is MK_LBUTTON for the press and release and 0 for a move.
void SendMouse(demo::DemoWindow& window, UINT message, const CKelButton& button) {
  CKelButton& b = const_cast<CKelButton&>(button);
  const int x = b.GetX() + b.GetWidth() / 2, y = b.GetY() + b.GetHeight() / 2;
  SendMessageA(window.GetSafeHwnd(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

// The scripted visit of the headless run: the overlay button is clicked at a quarter of the
// run, the pause button at three fifths, so the frames show hover, press, overlay and pause.
void PlayTour(demo::DemoWindow& window, int frame, int frames) {
  struct Step {
    int at;
    CKelButton* button;
  };
  // With the default 120 frames, the overlay step starts at frame 30 and the pause step at frame
  // 72.
  const Step steps[] = {{frames / 4, &window.OverlayButton()}, {frames * 3 / 5, &window.PauseButton()}};
  // Each step hovers, presses 3 frames later, releases 3 frames after that, and then moves the
  // pointer to (4, 4).
  for (const Step& step : steps) {
    if (frame == step.at) SendMouse(window, WM_MOUSEMOVE, *step.button);
    if (frame == step.at + 3) SendMouse(window, WM_LBUTTONDOWN, *step.button);
    if (frame == step.at + 6) SendMouse(window, WM_LBUTTONUP, *step.button);
    if (frame == step.at + 9) SendMessageA(window.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  }
}

// Frame 7 becomes frame_007.png, and frame 1000 becomes frame_1000.png, since %03d only pads and
// the 32-byte buffer holds both.
bool SaveFrame(demo::DemoWindow& window, const Options& options, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%03d.png", frame);
  return KelSaveWindowPng(window.GetSafeHwnd(), (std::filesystem::path(options.out) / name).string().c_str()) != FALSE;
}

int RunHeadless(demo::DemoWindow& window, const Options& options) {
  if (!options.out.empty()) {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(options.out, error);
    if (error) {
      std::fprintf(stderr, "kelimage-demo: cannot make %s: %s\n", options.out.c_str(), error.message().c_str());
      return 1;
    }
  }
  window.UseFixedClock(true);
  window.ShowWindow(SW_SHOW);
  std::chrono::steady_clock::duration painting{};
  double repainted = 0.0;
  for (int frame = 0; frame < options.frames; ++frame) {
    if (options.tour) PlayTour(window, frame, options.frames);
    // Only the invalidate and paint are timed; the tour's messages and the PNG writes are left
    // out.
    const auto start = std::chrono::steady_clock::now();
    window.Invalidate(FALSE);
    // UpdateWindow paints at once when a region is invalid, so the paint falls inside the timed
    // span.
    window.UpdateWindow();
    painting += std::chrono::steady_clock::now() - start;
    // The per-frame shares are summed and later averaged over options.frames: a share of 0.25 in
    // every frame prints as 25.0 %.
    repainted += window.RepaintedShare();
    if (!options.out.empty() && !SaveFrame(window, options, frame)) {
      std::fprintf(stderr, "kelimage-demo: cannot write frame %d into %s\n", frame, options.out.c_str());
      return 1;
    }
  }
  // The seconds > 0 test keeps the frames-per-second figure from dividing by zero.
  const double seconds = std::chrono::duration<double>(painting).count();
  std::printf("kelimage-demo: %d frames of %dx%d painted in %.3f s: %.1f frames/s, %.1f %% repainted on average%s%s\n",
              window.FramesPainted(), options.width, options.height, seconds,
              seconds > 0 ? window.FramesPainted() / seconds : 0.0, 100.0 * repainted / options.frames,
              options.out.empty() ? "" : ", written to ", options.out.c_str());
  return 0;
}

// A real window: the frames come from the window's 60 Hz timer, and the message loop sleeps
// in between. Returns when the window is closed (or after --seconds).
int RunWindow(demo::DemoWindow& window, const Options& options) {
  window.ShowWindow(SW_SHOW);
  // A failed scale only warns; the run goes on at one screen pixel per pixel.
  if (options.scale != 1 && !KelSetWindowScale(window.GetSafeHwnd(), options.scale)) {
    std::fprintf(stderr, "kelimage-demo: this platform cannot scale the window\n");
  }
  // Pausing comes before the timer starts, so the first tick already finds the animation paused.
  if (options.paused) window.SetPaused(true);
  window.StartFrameTimer();
  if (options.seconds > 0) window.CloseAfter(options.seconds);
  KelRunMessageLoop();
  std::printf("kelimage-demo: %d frames painted\n", window.FramesPainted());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // A bad argument prints the usage to stderr and exits with 2; --help exits with 0 even alongside
  // other options.
  if (!ParseArguments(argc, argv, &options)) {
    PrintUsage(stderr);
    return 2;
  }
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
#ifndef _WIN32
  // On Windows there is always a desktop, and a headless run steps a window on it.
  const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  // Without an X or Wayland display, a window cannot open, so the run switches to headless.
  if (!options.headless && !hasDisplay) {
    std::fprintf(stderr, "kelimage-demo: no display, rendering headless\n");
    options.headless = true;
  }
  if (options.headless) {
    // This is set before the window opens so that SDL picks its offscreen driver; the 1 overwrites
    // any value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
#endif
  // An empty path means the scratch folder could not be made; its path is handed to Open as the
  // place for the demo's pictures.
  demo::ScratchFolder pictures("kelimage-demo");
  if (pictures.Path().empty()) {
    std::fprintf(stderr, "kelimage-demo: cannot make a scratch folder\n");
    return 1;
  }
  demo::DemoWindow window;
  if (!window.Open(pictures.Path(), options.width, options.height, "KelImage demo")) {
    std::fprintf(stderr, "kelimage-demo: cannot load the pictures or open the window\n");
    return 1;
  }
  if (options.headless) {
    return RunHeadless(window, options);
  }
  return RunWindow(window, options);
}
