#pragma once
// What the small example hosts share: reading --frames and --help, stepping a window headless for that
// many frames, and writing the opaque BMP pictures they make for themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <kelimage/KelImage.h>

namespace example {

// The arguments every small example takes: --frames N (paint N frames and exit; 0, the default,
// runs until the window closes) and --help. --help prints `usage` and ends the program with 0; an
// unknown option or a bad number says what was wrong and ends it with exit code 2.
inline int FramesFromArguments(int argc, char** argv, const char* name, const char* usage) {
  int frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: %s [--frames N] [--help]\n%s", name, usage);
      std::exit(0);
    }
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (end != argv[i] && *end == '\0' && value >= 0 && value <= 100000000) {
        frames = static_cast<int>(value);
        continue;
      }
      std::fprintf(stderr, "%s: --frames wants a number of frames, not '%s'\n", name, argv[i]);
    } else {
      std::fprintf(stderr, "%s: unknown option '%s'\n", name, argv[i]);
    }
    std::fprintf(stderr, "usage: %s [--frames N] [--help]\n", name);
    std::exit(2);
  }
  return frames;
}

// Paints the window `frames` times without waiting for events; returns the frames painted.
inline int StepFrames(CWnd& wnd, int frames) {
  int painted = 0;
  for (; painted < frames && KelPumpMessages(); ++painted) {
    wnd.Invalidate();
    wnd.UpdateWindow();
  }
  return painted;
}

// A 24-bit BMP file (bottom-up rows padded to 4 bytes) of pixels given top-down as B, G, R.
inline std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint8_t>& bgrTopDown) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out(54, 0);
  auto put = [&out](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, 54 + imageSize, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, imageSize, 4);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = bgrTopDown.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
    out.insert(out.end(), row, row + width * 3);
    out.resize(out.size() + (stride - static_cast<std::uint32_t>(width) * 3), 0);
  }
  return out;
}

}  // namespace example
