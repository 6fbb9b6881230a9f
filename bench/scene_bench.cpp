// Scene pass: partial redraw against a full repaint of the same sprites, on 1920 x 1080 with N
// listed 32 x 32 TGA sprites of which 10 move each frame. Counters per size:
//   partial_ms      one frame: InitSprite, N AddSprite calls, DrawSprite
//   full_ms         the same N sprites blitted whole, in the same order
//   ratio           partial_ms / full_ms (the aim is 0.25 or less from 1,000 sprites up)
//   bookkeeping_ms  the frame without its pixel work: list, keys, dirty list, sort, overlap tests
//   share           bookkeeping_ms / partial_ms
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "sprite/scene_order_p.h"
#include "bench_summary.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSide = 32;
constexpr int kMoving = 10;

// A 32 x 32 ball: opaque inside, a soft edge, transparent corners.
std::string WriteBallTga() {
  const std::string path = "/tmp/kelimage_scene_bench_ball.tga";
  std::vector<std::uint8_t> file(18 + kSide * kSide * 4, 0);
  file[2] = 2;
  file[12] = kSide;
  file[14] = kSide;
  file[16] = 32;
  file[17] = 8;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int dx = 2 * x - kSide + 1;
      const int dy = 2 * y - kSide + 1;
      const int d2 = dx * dx + dy * dy;
      const int edge = kSide * kSide;
      const int alpha = d2 < edge * 3 / 4 ? 255 : (d2 < edge ? 128 : 0);
      std::uint8_t* p = &file[18 + (y * kSide + x) * 4];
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

struct Scene {
  CKelGraphics surface;
  CKelTga ball;
  std::vector<CKelSprite> sprites;
  std::vector<int> x, y;
  std::mt19937 rng{1};
  int frame = 0;

  explicit Scene(int n) : ball(WriteBallTga().c_str()), sprites(static_cast<std::size_t>(n)) {
    surface.Init(kWidth, kHeight);
    for (int i = 0; i < n; ++i) {
      sprites[i].Init(&ball);
      x.push_back(static_cast<int>(rng() % (kWidth - kSide)));
      y.push_back(static_cast<int>(rng() % (kHeight - kSide)));
    }
    Frame();
    Frame();
  }

  // Ten sprites spread over the list move a few pixels, staying on the surface.
  void MoveSome() {
    const int n = static_cast<int>(sprites.size());
    for (int k = 0; k < kMoving; ++k) {
      const int i = (k * n / kMoving + frame) % n;
      x[i] = (x[i] + 3) % (kWidth - kSide);
      y[i] = (y[i] + 2) % (kHeight - kSide);
    }
    ++frame;
  }

  void AddAll() {
    surface.InitSprite();
    for (std::size_t i = 0; i < sprites.size(); ++i) surface.AddSprite(&sprites[i], x[i], y[i], 255);
  }

  void Frame() {
    MoveSome();
    AddAll();
    surface.DrawSprite();
  }

  void FullRepaint() {
    for (std::size_t i = 0; i < sprites.size(); ++i) surface.Draw(&ball, x[i], y[i]);
  }

  // The frame's work without the blits: the same list steps and overlap tests.
  void Bookkeeping() {
    MoveSome();
    AddAll();
    kel::PrepareScene(surface.spriteList, surface.zangList, entries);
    int pieces = 0;
    for (kel::SceneEntry& entry : entries) {
      if (entry.zang) {
        entry.sprite->SetZang(0);
      } else if (entry.image) {
        for (CKelRect& dirty : surface.zangList.rectList) {
          if (dirty.CheckSuperpose(entry.placement) != 1) continue;
          pieces += dirty.GetSuperpose(entry.placement).Width > 0;
        }
      }
    }
    benchmark::DoNotOptimize(pieces);
  }

  kel::SceneEntries entries;
};

template <typename Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ScenePartialVersusFull(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  double partial = 0, full = 0, bookkeeping = 0;
  for (auto _ : state) {
    const double p = Seconds([&] { scene.Frame(); });
    full += Seconds([&] { scene.FullRepaint(); });
    bookkeeping += Seconds([&] { scene.Bookkeeping(); });
    partial += p;
    state.SetIterationTime(p);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["partial_ms"] = partial / frames * 1e3;
  state.counters["full_ms"] = full / frames * 1e3;
  state.counters["ratio"] = partial / full;
  state.counters["bookkeeping_ms"] = bookkeeping / frames * 1e3;
  state.counters["share"] = bookkeeping / partial;
}
const kelbench::SummaryRows kSceneRows{
    {"scene frames, cost of a partial frame as a share of a full repaint", "10 moving among 1,000", "BM_ScenePartialVersusFull/1000/manual_time", nullptr,
     kelbench::Goal::AtMost, 0.25, "ratio"},
    {"scene frames, cost of a partial frame as a share of a full repaint", "10 moving among 10,000", "BM_ScenePartialVersusFull/10000/manual_time", nullptr,
     kelbench::Goal::AtMost, 0.25, "ratio"},
};
BENCHMARK(BM_ScenePartialVersusFull)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
