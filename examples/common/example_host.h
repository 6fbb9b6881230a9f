#pragma once
// What the small example hosts share: reading --frames, stepping a window headless for that
// many frames, and writing the opaque BMP pictures they make for themselves.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <kelimage/KelImage.h>

namespace example {

// The number after --frames; 0 (run until the window closes) when there is none.
inline int FramesFromArguments(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) return std::atoi(argv[i + 1]);
  }
  return 0;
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
