// kelimage-soak: the demo scene painted headless, frame after frame, while random mouse
// events arrive (moves everywhere, presses and releases, many of them on the two buttons).
// Prints the resident size after 1,000 frames, at every tenth of the run and at the end, and
// fails when the resident size at the end exceeds the one after 1,000 frames by more than
// the allowed growth.
//   kelimage-soak [--frames N] [--seed S] [--max-growth-kb K]
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "demo_scene.h"

namespace {

struct Options {
  long frames = 100000;
  unsigned seed = 1;
  long maxGrowthKb = 4096;
};

bool ParseArguments(int argc, char** argv, Options* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    char* end = nullptr;
    const long value = std::strtol(argv[i + 1], &end, 10);
    if (*end != '\0' || value < 0) return false;
    if (arg == "--frames") {
      options->frames = value;
    } else if (arg == "--seed") {
      options->seed = static_cast<unsigned>(value);
    } else if (arg == "--max-growth-kb") {
      options->maxGrowthKb = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// Resident now (from /proc/self/statm) and at its peak (getrusage), in KiB.
long ResidentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One frame's input: a move anywhere (a few pixels off the window now and then), and with
// some chance a press or a release, half of them aimed at a button.
void RandomMouse(demo::DemoWindow& window, std::mt19937& random, int width, int height) {
  std::uniform_int_distribution<int> x(-8, width + 8), y(-8, height + 8), pick(0, 15);
  int px = x(random), py = y(random);
  const int choice = pick(random);
  if (choice < 4) {
    CKelButton& button = choice % 2 ? window.PauseButton() : window.OverlayButton();
    px = button.GetX() + button.GetWidth() / 2;
    py = button.GetY() + button.GetHeight() / 2;
  }
  const HWND hwnd = window.GetSafeHwnd();
  SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(px, py));
  if (choice == 0 || choice == 1 || choice == 8) SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px, py));
  if (choice == 2 || choice == 3 || choice == 9) SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, &options)) {
    std::fprintf(stderr, "usage: kelimage-soak [--frames N] [--seed S] [--max-growth-kb K]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  constexpr int kWidth = 640, kHeight = 480;
  demo::ScratchFolder pictures("kelimage-soak");
  demo::DemoWindow window;
  if (pictures.Path().empty() || !window.Open(pictures.Path(), kWidth, kHeight, "KelImage soak")) {
    std::fprintf(stderr, "kelimage-soak: cannot load the pictures or open the window\n");
    return 1;
  }
  window.UseFixedClock(true);
  window.ShowWindow(SW_SHOW);
  std::mt19937 random(options.seed);
  long residentAt1000 = 0;
  const long report = options.frames >= 10 ? options.frames / 10 : 1;
  for (long frame = 1; frame <= options.frames; ++frame) {
    RandomMouse(window, random, kWidth, kHeight);
    window.Invalidate(FALSE);
    window.UpdateWindow();
    if (frame == 1000) residentAt1000 = ResidentKb();
    if (frame == 1000 || frame % report == 0) {
      std::printf("frame %7ld: resident %6ld KiB, peak %6ld KiB\n", frame, ResidentKb(), PeakResidentKb());
      std::fflush(stdout);
    }
  }
  const long growth = residentAt1000 > 0 ? ResidentKb() - residentAt1000 : 0;
  std::printf("kelimage-soak: %d frames painted, resident growth after frame 1000: %ld KiB (allowed %ld)\n",
              window.FramesPainted(), growth, options.maxGrowthKb);
  return growth > options.maxGrowthKb ? 1 : 0;
}
