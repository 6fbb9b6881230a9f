// Scene frames: the partial redraw against a full repaint of the same sprites, on 1920 x 1080
// with N listed TGA sprites (16 x 16 and 32 x 32 in turn, scattered), M of which move a few
// pixels each frame. Each benchmark runs one form of the pass (the fast one, or the plain
// reference that KELIMAGE_REFERENCE=1 selects), so that the summary shows what the fast steps
// buy. Counters per run:
//   partial_ms  one frame: the moves, InitSprite, N AddSprite calls, DrawSprite
//   full_ms     the same N sprites blitted whole, in the same order
//   ratio       partial_ms / full_ms
// The labels scene puts 2,000 text sprites over a colour sprite that fills the surface, with
// one picture moving: the colour is filled only where the mover was and is, and only the labels
// there are drawn again, so the frame costs the 2,000 text AddSprite calls and little more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include "bench_summary.h"
#include "bench_summary_reporter.h"
#include "sprite/scene_prepare_p.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSides[2] = {16, 32};

// A ball: opaque inside, a soft edge, transparent corners.
std::string WriteBallTga(int side) {
  const std::string path = "/tmp/kelimage_scene_bench_ball" + std::to_string(side) + ".tga";
  std::vector<std::uint8_t> file(18 + static_cast<std::size_t>(side) * side * 4, 0);
  file[2] = 2;
  file[12] = static_cast<std::uint8_t>(side);
  file[14] = static_cast<std::uint8_t>(side);
  file[16] = 32;
  file[17] = 8;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int dx = 2 * x - side + 1;
      const int dy = 2 * y - side + 1;
      const int d2 = dx * dx + dy * dy;
      const int edge = side * side;
      const int alpha = d2 < edge * 3 / 4 ? 255 : (d2 < edge ? 128 : 0);
      std::uint8_t* p = &file[18 + (static_cast<std::size_t>(y) * side + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 8);
      p[1] = static_cast<std::uint8_t>(y * 8);
      p[2] = 200;
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out != nullptr) {
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  return path;
}

template <typename Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the pass in the given form while it lives.
struct PathChoice {
  explicit PathChoice(kel::ScenePath path) : chosen(kel::ActiveScenePath()) { kel::ForceScenePath(path); }
  ~PathChoice() { kel::ForceScenePath(chosen); }
  kel::ScenePath chosen;
};

struct Scene {
  CKelGraphics surface;
  CKelTga balls[2] = {CKelTga(WriteBallTga(kSides[0]).c_str()), CKelTga(WriteBallTga(kSides[1]).c_str())};
  std::vector<CKelSprite> sprites;
  std::vector<int> x, y;
  int moving;
  std::mt19937 rng{1};
  int frame = 0;

  Scene(int n, int movers) : sprites(static_cast<std::size_t>(n)), moving(movers) {
    surface.Init(kWidth, kHeight);
    for (int i = 0; i < n; ++i) {
      sprites[i].Init(&balls[i % 2]);
      x.push_back(static_cast<int>(rng() % (kWidth - kSides[1])));
      y.push_back(static_cast<int>(rng() % (kHeight - kSides[1])));
    }
    Frame();
    Frame();
  }
  // Taken off the list first: a sprite destroyed while listed leaves the list one by one.
  ~Scene() { surface.ClearSprite(); }

  void Step(int i) {
    x[i] = (x[i] + 3) % (kWidth - kSides[1]);
    y[i] = (y[i] + 2) % (kHeight - kSides[1]);
  }

  // The movers are spread over the list; when all move, each frame moves every sprite.
  void MoveSome() {
    const int n = static_cast<int>(sprites.size());
    if (moving >= n) {
      for (int i = 0; i < n; ++i) Step(i);
    } else {
      for (int k = 0; k < moving; ++k) Step((k * n / moving + frame) % n);
    }
    ++frame;
  }

  void Frame() {
    MoveSome();
    surface.InitSprite();
    for (std::size_t i = 0; i < sprites.size(); ++i) surface.AddSprite(&sprites[i], x[i], y[i], 255);
    surface.DrawSprite();
  }

  void FullRepaint() {
    for (std::size_t i = 0; i < sprites.size(); ++i) surface.Draw(&balls[i % 2], x[i], y[i]);
  }
};

// Times each frame (the benchmark's time) and a full repaint of the same sprites after it;
// the counters give both in milliseconds and their ratio.
template <typename SceneType>
void TimeFramesAgainstFullRepaints(benchmark::State& state, SceneType& scene) {
  double partial = 0, full = 0;
  for (auto _ : state) {
    const double p = Seconds([&] { scene.Frame(); });
    full += Seconds([&] { scene.FullRepaint(); });
    partial += p;
    state.SetIterationTime(p);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["partial_ms"] = partial / frames * 1e3;
  state.counters["full_ms"] = full / frames * 1e3;
  state.counters["ratio"] = partial / full;
}

void BM_SceneFrame(benchmark::State& state) {
  PathChoice path(state.range(2) == 0 ? kel::ScenePath::Fast : kel::ScenePath::Reference);
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeFramesAgainstFullRepaints(state, scene);
}
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"sprites", "moving", "reference"})
    ->Args({1000, 10, 0})
    ->Args({10000, 10, 0})
    ->Args({10000, 10, 1})
    ->Args({1000, 1000, 0})
    ->Args({1000, 1000, 1})
    ->Args({10000, 10000, 0})
    ->Args({10000, 10000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// GDI+ runs before the font is made, and the surface draws text through it.
struct GdiplusSession {
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  }
  ~GdiplusSession() { Gdiplus::GdiplusShutdown(token); }
  ULONG_PTR token = 0;
};

// 2,000 labels over a colour background, one picture moving.
struct LabelScene {
  static constexpr int kLabels = 2000;
  GdiplusSession gdiplus;
  CPaintDC paint{nullptr};
  CKelGraphics surface;
  CKelColor backdrop{30, 60, 90};
  CKelFont font{10, L"DejaVu Sans", Gdiplus::FontStyleRegular};
  CKelTga ball{WriteBallTga(32).c_str()};
  CKelSprite background, mover;
  std::vector<CKelSprite> labels;
  std::vector<std::string> texts;
  std::vector<int> x, y;
  Gdiplus::Color ink{255, 240, 240, 200};
  int frame = 0;

  LabelScene() : labels(kLabels) {
    surface.Init(kWidth, kHeight);
    surface.InitGraphics(&paint);
    surface.SetNowFont(&font);
    background.Init(&backdrop);
    mover.Init(&ball);
    std::mt19937 rng(2);
    for (int i = 0; i < kLabels; ++i) {
      texts.push_back("label " + std::to_string(i));
      x.push_back(static_cast<int>(rng() % (kWidth - 80)));
      y.push_back(static_cast<int>(rng() % (kHeight - 20)));
    }
    Frame();
    Frame();
  }
  ~LabelScene() { surface.ClearSprite(); }

  void Frame() {
    ++frame;
    surface.InitSprite();
    surface.AddSprite(&background, 0, 0, kWidth, kHeight, 0, 0, 255);
    for (int i = 0; i < kLabels; ++i) {
      surface.AddSprite(&labels[i], x[i], y[i], 0, 0, &texts[i][0], ink, Gdiplus::StringAlignmentNear);
    }
    surface.AddSprite(&mover, (frame * 3) % (kWidth - 32), 500, 255);
    surface.DrawSprite();
  }

  void FullRepaint() {
    surface.FillRectangle(0, 0, kWidth, kHeight, 30, 60, 90);
    for (CKelSprite& label : labels) {
      surface.Draw(label.GetStringW(), label.GetX(), label.GetY(), label.GetWidth(), label.GetHeight(), &font,
                   label.GetSolidBrush(), label.GetStringAlignment());
    }
    surface.Draw(&ball, mover.GetX(), mover.GetY());
  }
};

void BM_SceneLabels(benchmark::State& state) {
  LabelScene scene;
  TimeFramesAgainstFullRepaints(state, scene);
}
BENCHMARK(BM_SceneLabels)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr const char* kSection = "scene frames (partial / full repaint)";
constexpr const char* kPaths = "scene pass (reference frame time / fast frame time)";
const kelbench::SummaryRows kSceneRows{
    {kSection, "10 moving among 1,000", "BM_SceneFrame/sprites:1000/moving:10/reference:0/manual_time", nullptr,
     kelbench::Goal::AtMost, 0.25, "ratio"},
    {kSection, "10 moving among 10,000", "BM_SceneFrame/sprites:10000/moving:10/reference:0/manual_time", nullptr,
     kelbench::Goal::AtMost, 0.1, "ratio"},
    {kSection, "all 1,000 moving", "BM_SceneFrame/sprites:1000/moving:1000/reference:0/manual_time", nullptr,
     kelbench::Goal::AtMost, 1.3, "ratio"},
    {kSection, "all 10,000 moving", "BM_SceneFrame/sprites:10000/moving:10000/reference:0/manual_time", nullptr,
     kelbench::Goal::AtMost, 1.3, "ratio"},
    {kSection, "2,000 labels over a colour, one mover", "BM_SceneLabels/manual_time", nullptr, kelbench::Goal::AtMost,
     1.3, "ratio"},
    {kPaths, "10 moving among 10,000", "BM_SceneFrame/sprites:10000/moving:10/reference:1/manual_time",
     "BM_SceneFrame/sprites:10000/moving:10/reference:0/manual_time", kelbench::Goal::AtLeast, 1.0},
};

// Milliseconds of a frame and of a full repaint, for the scenes whose cost is the figure; and
// what the fast steps buy where the dirty list's merging, which both forms share, dominates.
void PrintSceneNotes(const kelbench::Measurements& measured) {
  auto counter = [&](const char* run, const char* name) {
    auto it = measured.find(run);
    if (it == measured.end()) return 0.0;
    auto value = it->second.counters.find(name);
    return value == it->second.counters.end() ? 0.0 : value->second;
  };
  // Only what ran (a --benchmark_filter may leave these out).
  if (measured.count("BM_SceneLabels/manual_time") != 0) {
    std::printf("\n2,000 labels over a colour background, one mover: %.2f ms a frame, %.2f ms a full repaint\n",
                counter("BM_SceneLabels/manual_time", "partial_ms"), counter("BM_SceneLabels/manual_time", "full_ms"));
  }
  for (const char* scene : {"1000/moving:1000", "10000/moving:10000"}) {
    const std::string fast = std::string("BM_SceneFrame/sprites:") + scene + "/reference:0/manual_time";
    const std::string plain = std::string("BM_SceneFrame/sprites:") + scene + "/reference:1/manual_time";
    if (measured.count(fast) == 0 || measured.count(plain) == 0) continue;
    std::printf("all moving (%s): %.2f ms a frame with the fast steps, %.2f ms with the plain ones\n", scene,
                counter(fast.c_str(), "partial_ms"), counter(plain.c_str(), "partial_ms"));
  }
}
const kelbench::SummaryNotes kSceneNotes(PrintSceneNotes);

}  // namespace
