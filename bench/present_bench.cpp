// Presentation: whole scene frames painted into a real window, against memcpys of the
// window's pixel bytes timed just before and after the frames (counter memcpys). DrawDC copies
// each dirty rectangle as the block from (0, 0) to its far corner, so a sprite in the
// bottom-right corner makes every frame copy the whole window; what the screen gets should
// still follow what changed.
//   present/corner/<where>/<path>   one 32 x 32 sprite moving in a corner of 1920 x 1080 over a
//                                   full-window picture; needs a display (xvfb-run), else skipped
//   present/fourSprites/<path>      four small sprites moving over 800 x 600 (any video driver);
//                                   counter converted_share: pixels converted per frame / window
//   present/everythingChanges/<path> a whole new 1920 x 1080 picture every frame (any driver): the
//                                   comparing must not cost much when nothing can be skipped
// <path> is fast (what ships) or plain (every block converted as drawn, as before).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "bench_summary.h"
#include "bench_summary_reporter.h"
#include "memcpy_clock.h"
#include "window/window_present_p.h"

namespace {

constexpr int kSide = 32;
// The pixel bytes of a 1920 x 1080 window: its stride times its height.
constexpr std::size_t kWindowBytes = std::size_t{1920 * 3} * 1080;

// An uncompressed 32-bit TGA: a soft ball when `ball`, else an opaque gradient.
std::string WriteTga(const char* name, int width, int height, bool ball) {
  const std::string path = std::string("/tmp/kelimage_present_bench_") + name + ".tga";
  std::vector<std::uint8_t> file(18 + static_cast<std::size_t>(width) * height * 4, 0);
  file[2] = 2;
  file[12] = static_cast<std::uint8_t>(width);
  file[13] = static_cast<std::uint8_t>(width >> 8);
  file[14] = static_cast<std::uint8_t>(height);
  file[15] = static_cast<std::uint8_t>(height >> 8);
  file[16] = 32;
  file[17] = 8;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &file[18 + (static_cast<std::size_t>(y) * width + x) * 4];
      const int dx = 2 * x - width + 1, dy = 2 * y - height + 1;
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(ball ? 220 : (x + y) / 16);
      p[3] = !ball || dx * dx + dy * dy < width * height * 3 / 4 ? 255 : 0;
    }
  }
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  return path;
}

// A host window painting a scene: a full-window picture under a few moving sprites.
class SceneWnd : public CWnd {
 public:
  SceneWnd(int width, int height, int sprites)
      : background_(WriteTga("background", width, height, false).c_str()),
        ball_(WriteTga("ball", kSide, kSide, true).c_str()),
        sprites_(static_cast<std::size_t>(sprites)),
        x_(sprites, 0),
        y_(sprites, 0) {
    surface_.GdiInit();
    surface_.Init(width, height);
    backSprite_.Init(&background_);
    for (CKelSprite& s : sprites_) s.Init(&ball_);
  }

  void Place(int i, int x, int y) {
    x_[i] = x;
    y_[i] = y;
  }
  void Frame() {
    Invalidate();
    UpdateWindow();
  }

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    surface_.InitGraphics(&dc);
    surface_.InitSprite();
    surface_.AddSprite(&backSprite_, 0, 0, 255);
    for (std::size_t i = 0; i < sprites_.size(); ++i) surface_.AddSprite(&sprites_[i], x_[i], y_[i], 255);
    surface_.DrawSprite();
  }

 private:
  CKelGraphics surface_;
  CKelTga background_;
  CKelTga ball_;
  CKelSprite backSprite_;
  std::vector<CKelSprite> sprites_;
  std::vector<int> x_, y_;
};

bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void Start(SceneWnd& wnd, bool plain) {
  wnd.ShowWindow(SW_SHOW);
  kelplat::UsePlainPresentation(wnd.m_hWnd, plain);
  KelPumpMessages();
  wnd.Frame();
}

// Steps of 1 pixel back and forth over 32: the old and new places always overlap.
int Wobble(std::int64_t frame) {
  const int phase = static_cast<int>(frame % 64);
  return phase < 32 ? phase : 63 - phase;
}

void BM_PresentCorner(benchmark::State& state, bool bottomRight, bool plain) {
  constexpr int kWidth = 1920, kHeight = 1080;
  SceneWnd wnd(kWidth, kHeight, 1);
  if (!wnd.Create("present bench", kWidth, kHeight) || !RealDisplay()) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  Start(wnd, plain);
  std::int64_t frame = 0;
  const int base = bottomRight ? kWidth - 2 * kSide : 0;
  const int baseY = bottomRight ? kHeight - 2 * kSide : 0;
  const double copyBefore = kelbench::MemcpySeconds(kWindowBytes);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    wnd.Place(0, base + Wobble(frame), baseY + Wobble(frame + 16) / 2);
    wnd.Frame();
    ++frame;
  }
  const double frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                              static_cast<double>(state.iterations());
  // Frame time in memcpys of the window's bytes, timed just before and just after the frames.
  state.counters["memcpys"] = frameSeconds / ((copyBefore + kelbench::MemcpySeconds(kWindowBytes)) / 2);
  wnd.DestroyWindow();
}

// Four sprites bouncing over the window, as in the demo; at scale 2 each client pixel is shown
// as a 2 x 2 block (KelSetWindowScale).
void BM_PresentFourSprites(benchmark::State& state, bool plain, int scale) {
  constexpr int kWidth = 800, kHeight = 600;
  SceneWnd wnd(kWidth, kHeight, 4);
  if (!wnd.Create("present bench", kWidth, kHeight)) {
    state.SkipWithError("no window");
    return;
  }
  Start(wnd, plain);
  if (scale != 1) {
    KelSetWindowScale(wnd.m_hWnd, scale);
    KelPumpMessages();
    wnd.Frame();
  }
  int x[4] = {40, 700, 300, 520}, y[4] = {60, 90, 500, 300}, dx[4] = {3, -2, 2, -3}, dy[4] = {2, 3, -3, -2};
  const std::uint64_t before = kelplat::ConvertedPixelCount();
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      if (x[i] + dx[i] < 0 || x[i] + dx[i] > kWidth - kSide) dx[i] = -dx[i];
      if (y[i] + dy[i] < 0 || y[i] + dy[i] > kHeight - kSide) dy[i] = -dy[i];
      x[i] += dx[i];
      y[i] += dy[i];
      wnd.Place(i, x[i], y[i]);
    }
    wnd.Frame();
  }
  const double converted = static_cast<double>(kelplat::ConvertedPixelCount() - before);
  state.counters["converted_share"] = converted / static_cast<double>(state.iterations()) / (kWidth * kHeight);
  wnd.DestroyWindow();
}

// Everything changes every frame (a video): two full-window pictures in turn, each blitted whole.
void BM_PresentEverythingChanges(benchmark::State& state, bool plain) {
  constexpr int kWidth = 1920, kHeight = 1080;
  CKelGraphics pictures[2];
  for (int i = 0; i < 2; ++i) {
    pictures[i].Init(kWidth, kHeight);
    pictures[i].FillRectangle(0, 0, kWidth, kHeight, static_cast<unsigned char>(40 + 100 * i), 90, 200);
  }
  struct VideoWnd : CWnd {
    HDC source = nullptr;
    void OnPaint() override {
      CPaintDC dc(this);
      BitBlt(dc.GetSafeHdc(), 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    }
  } wnd;
  HDC memory[2] = {CreateCompatibleDC(nullptr), CreateCompatibleDC(nullptr)};
  for (int i = 0; i < 2; ++i) SelectObject(memory[i], pictures[i].GetBitmap());
  if (wnd.Create("present bench", kWidth, kHeight)) {
    wnd.ShowWindow(SW_SHOW);
    kelplat::UsePlainPresentation(wnd.m_hWnd, plain);
    KelPumpMessages();
    std::int64_t frame = 0;
    for (auto _ : state) {
      wnd.source = memory[frame++ % 2];
      wnd.Invalidate();
      wnd.UpdateWindow();
    }
    wnd.DestroyWindow();
  } else {
    state.SkipWithError("no window");
  }
  for (HDC dc : memory) DeleteDC(dc);
}

BENCHMARK_CAPTURE(BM_PresentEverythingChanges, fast, false)->Name("present/everythingChanges/fast");
BENCHMARK_CAPTURE(BM_PresentEverythingChanges, plain, true)->Name("present/everythingChanges/plain");
BENCHMARK_CAPTURE(BM_PresentCorner, bottomRight_fast, true, false)->Name("present/corner/bottomRight/fast");
BENCHMARK_CAPTURE(BM_PresentCorner, topLeft_fast, false, false)->Name("present/corner/topLeft/fast");
BENCHMARK_CAPTURE(BM_PresentCorner, bottomRight_plain, true, true)->Name("present/corner/bottomRight/plain");
BENCHMARK_CAPTURE(BM_PresentCorner, topLeft_plain, false, true)->Name("present/corner/topLeft/plain");
BENCHMARK_CAPTURE(BM_PresentFourSprites, fast, false, 1)->Name("present/fourSprites/fast");
BENCHMARK_CAPTURE(BM_PresentFourSprites, plain, true, 1)->Name("present/fourSprites/plain");
BENCHMARK_CAPTURE(BM_PresentFourSprites, scale2_fast, false, 2)->Name("present/fourSprites/scale2/fast");

const kelbench::SummaryRows kPresentRows{
    {"presentation (frame time / memcpy of the window's bytes)", "32 x 32 sprite, bottom-right corner of 1920 x 1080",
     "present/corner/bottomRight/fast", nullptr, kelbench::Goal::AtMost, 2.0, "memcpys"},
    {"presentation (frame time / memcpy of the window's bytes)", "32 x 32 sprite, top-left corner of 1920 x 1080",
     "present/corner/topLeft/fast", nullptr, kelbench::Goal::AtMost, 2.0, "memcpys"},
    {"presentation (frame time / memcpy of the window's bytes)", "four sprites: share of the window converted",
     "present/fourSprites/fast", nullptr, kelbench::Goal::AtMost, 0.05, "converted_share"},
};

// The same frames with every block converted as drawn, for comparison.
void PrintPresentNotes(const kelbench::Measurements& measured) {
  auto plain = measured.find("present/corner/bottomRight/plain");
  auto plainFour = measured.find("present/fourSprites/plain");
  if (plain != measured.end() && plain->second.counters.count("memcpys") != 0) {
    std::printf("\npresentation converting every block as drawn: bottom-right frame %.1f memcpys",
                plain->second.counters.at("memcpys"));
    if (plainFour != measured.end() && plainFour->second.counters.count("converted_share") != 0) {
      std::printf(", four sprites convert %.3f of the window", plainFour->second.counters.at("converted_share"));
    }
    std::printf("\n");
  }
}
const kelbench::SummaryNotes kPresentNotes(PrintPresentNotes);

}  // namespace
