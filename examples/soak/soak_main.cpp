// kelimage-soak: the demo scene painted headless, frame after frame, while random mouse
// events arrive (moves everywhere, presses and releases, many of them on the two buttons).
// Prints the resident size after 1,000 frames, at every tenth of the run and at the end, and
// fails when the resident size at the end exceeds the one after 1,000 frames by more than
// the allowed growth.
//   kelimage-soak [--frames N] [--seed S] [--max-growth-kb K] [--help]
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

constexpr const char* kUsage = "usage: kelimage-soak [--frames N] [--seed S] [--max-growth-kb K] [--help]\n";

void PrintHelp() {
  std::printf("%s", kUsage);
  std::printf(
      "\nPaints the demo scene headless for N frames (default 100000) under random mouse input\n"
      "(seed S, default 1) and prints the process's resident memory along the way. Fails (exit 1)\n"
      "when the resident size at the end exceeds the one after frame 1000 by more than K KiB\n"
      "(default 4096).\n");
}

// 0: run; 1: --help was asked for; 2: a wrong argument, already reported.
int ParseArguments(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return 1;
    long* target = nullptr;
    long seed = 0;
    if (arg == "--frames") {
      target = &options->frames;
    } else if (arg == "--seed") {
      target = &seed;
    } else if (arg == "--max-growth-kb") {
      target = &options->maxGrowthKb;
    } else {
      std::fprintf(stderr, "kelimage-soak: unknown option '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
    char* end = nullptr;
    const long value = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
    if (i + 1 >= argc || end == argv[i + 1] || *end != '\0' || value < 0) {
      std::fprintf(stderr, "kelimage-soak: %s wants a number that is 0 or more\n%s", arg.c_str(), kUsage);
      return 2;
    }
    *target = value;
    if (target == &seed) options->seed = static_cast<unsigned>(seed);
    ++i;
  }
  return 0;
}

// The process's resident memory now and the most it has held so far, in KiB, read together
// from /proc/self/status (VmRSS, VmHWM) so that the peak is never below the present size.
struct Memory {
  long residentKb = 0;
  long peakKb = 0;
};

Memory ReadMemory() {
  Memory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) memory.residentKb = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.rfind("VmHWM:", 0) == 0) memory.peakKb = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return memory;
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
  const int parsed = ParseArguments(argc, argv, &options);
  if (parsed == 1) PrintHelp();
  if (parsed != 0) return parsed == 1 ? 0 : 2;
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
    if (frame == 1000) residentAt1000 = ReadMemory().residentKb;
    if (frame == 1000 || frame % report == 0) {
      const Memory memory = ReadMemory();
      std::printf("frame %7ld: resident %6ld KiB (highest so far %6ld KiB)\n", frame, memory.residentKb,
                  memory.peakKb);
      std::fflush(stdout);
    }
  }
  const long growth = residentAt1000 > 0 ? ReadMemory().residentKb - residentAt1000 : 0;
  std::printf("kelimage-soak: %d frames painted, resident growth after frame 1000: %ld KiB (allowed %ld)\n",
              window.FramesPainted(), growth, options.maxGrowthKb);
  return growth > options.maxGrowthKb ? 1 : 0;
}
