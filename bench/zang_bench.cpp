// kelimage-bench: the dirty-rectangle list. One frame's AddRect calls for N small rectangles
// scattered over a 1920 x 1080 back buffer, through CKelZang and through the plain walk of the
// same rules (zang_literal_p.h), in the same run. "sprites": N sprites moving apart, each
// adding its new and old placement; "apart": N rectangles of which no two meet, so every
// listed entry is one the new rectangle does not meet; "random": N rectangles anywhere;
// "scene": the stream of the scene benchmark's frames with every sprite moving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <kelimage/CKelZang.h>

#include "bench_summary.h"
#include "geometry/zang_literal_p.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

enum class Layout { Sprites, Apart, Random, Scene };

// N sprites on a jittered lattice, each moving 2 pixels away from the screen's centre: the
// frame adds every sprite's new and old placement, which merge into one entry per sprite.
// Sprites of neighbouring lattice cells never meet, so the list ends with N entries.
std::vector<CKelRect> MovingSprites(int count) {
  const int cols = static_cast<int>(std::ceil(std::sqrt(count * 16.0 / 9.0)));
  const int rows = (count + cols - 1) / cols;
  const int cellW = kWidth / cols, cellH = kHeight / rows;
  const int largest = std::min(32, std::min(cellW, cellH) - 6);
  std::mt19937 rng(12);
  std::vector<CKelRect> rects;
  for (int i = 0; i < count; ++i) {
    const int size = (rng() & 1) ? largest : std::max(1, largest / 2);
    const int x = (i % cols) * cellW + 2 + static_cast<int>(rng() % static_cast<unsigned>(cellW - size - 5));
    const int y = (i / cols) * cellH + 2 + static_cast<int>(rng() % static_cast<unsigned>(cellH - size - 5));
    const int dx = x < kWidth / 2 ? -2 : 2, dy = y < kHeight / 2 ? -2 : 2;
    rects.emplace_back(x + dx, y + dy, size, size);  // where it is now
    rects.emplace_back(x, y, size, size);            // where it was
  }
  return rects;
}

// 8 x 8 rectangles on a 12-pixel lattice (14,400 places), taken in random order: no two meet.
std::vector<CKelRect> Apart(int count) {
  std::vector<CKelRect> rects;
  for (int y = 0; y + 8 < kHeight; y += 12) {
    for (int x = 0; x + 8 < kWidth; x += 12) rects.emplace_back(x, y, 8, 8);
  }
  std::shuffle(rects.begin(), rects.end(), std::mt19937(15));
  rects.resize(std::min<std::size_t>(rects.size(), static_cast<std::size_t>(count)));
  return rects;
}

// 16 x 16 and 32 x 32 rectangles anywhere: they soon merge into a few large boxes.
std::vector<CKelRect> Random(int count) {
  std::mt19937 rng(12);
  std::uniform_int_distribution<int> x(0, kWidth - 32), y(0, kHeight - 32);
  std::vector<CKelRect> rects;
  for (int i = 0; i < count; ++i) {
    const int size = (rng() & 1) ? 16 : 32;
    rects.emplace_back(x(rng), y(rng), size, size);
  }
  return rects;
}

// What one frame of the scene benchmark adds when all its sprites move: 16 x 16 and 32 x 32
// sprites in turn at random places of the back buffer, each moved by (3, 2) and adding its new
// placement, then its old one. They merge, and the frame mostly ends with one large entry that
// covers most of the screen, so most rectangles land in (or next to) that entry.
std::vector<CKelRect> SceneFrame(int count) {
  constexpr int kSides[2] = {16, 32};
  std::mt19937 rng(1);
  std::vector<CKelRect> rects;
  for (int i = 0; i < count; ++i) {
    const int side = kSides[i % 2];
    const int x = static_cast<int>(rng() % (kWidth - kSides[1]));
    const int y = static_cast<int>(rng() % (kHeight - kSides[1]));
    rects.emplace_back(x + 3, y + 2, side, side);  // where it is now
    rects.emplace_back(x, y, side, side);          // where it was
  }
  return rects;
}

std::vector<CKelRect> Rects(Layout layout, int count) {
  switch (layout) {
    case Layout::Scene: return SceneFrame(count);
    case Layout::Sprites: return MovingSprites(count);
    case Layout::Apart: return Apart(count);
    default: return Random(count);
  }
}

// For the apart lattice: the rectangle added k-th passes k entries it does not meet.
void CountListedEntries(benchmark::State& state, Layout layout, std::size_t count) {
  if (layout != Layout::Apart) return;
  const double passed = static_cast<double>(count) * static_cast<double>(count - 1) / 2;
  state.counters["ns_per_listed_entry"] = benchmark::Counter(
      passed * static_cast<double>(state.iterations()) * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);  // per second of CPU time
}

void CountAdds(benchmark::State& state, std::size_t count) {
  state.counters["ns_per_add"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()) * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ZangFrame(benchmark::State& state, Layout layout) {
  std::vector<CKelRect> rects = Rects(layout, static_cast<int>(state.range(0)));
  CKelZang zang;
  for (auto _ : state) {
    zang.ClearRect();
    for (CKelRect& r : rects) zang.AddRect(r);
    benchmark::DoNotOptimize(zang.rectList.size());
  }
  state.counters["entries"] = static_cast<double>(zang.rectList.size());
  CountListedEntries(state, layout, rects.size());
  CountAdds(state, rects.size());
}

void BM_ZangFrameLiteral(benchmark::State& state, Layout layout) {
  std::vector<CKelRect> rects = Rects(layout, static_cast<int>(state.range(0)));
  kel::RectList list;
  for (auto _ : state) {
    list.clear();
    for (const CKelRect& r : rects) kel::LiteralAdd(list, r);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["entries"] = static_cast<double>(list.size());
  CountListedEntries(state, layout, rects.size());
  CountAdds(state, rects.size());
}

BENCHMARK_CAPTURE(BM_ZangFrame, sprites, Layout::Sprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrameLiteral, sprites, Layout::Sprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrame, apart, Layout::Apart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrameLiteral, apart, Layout::Apart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrame, scene, Layout::Scene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrameLiteral, scene, Layout::Scene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrame, random, Layout::Random)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZangFrameLiteral, random, Layout::Random)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

const char kSection[] = "dirty-rectangle list (plain walk time / AddRect time)";
const kelbench::SummaryRows kZangRows{
    {kSection, "1,000 sprites moving apart", "BM_ZangFrameLiteral/sprites/1000", "BM_ZangFrame/sprites/1000",
     kelbench::Goal::AtLeast, 5.0},
    {kSection, "10,000 sprites moving apart", "BM_ZangFrameLiteral/sprites/10000", "BM_ZangFrame/sprites/10000",
     kelbench::Goal::AtLeast, 50.0},
    // A screen of moving sprites soon folds into one box that covers most later rectangles, and
    // the plain walk over a list that short is quick too: the index has less to win here.
    {kSection, "scene frame, all 1,000 moving", "BM_ZangFrameLiteral/scene/1000", "BM_ZangFrame/scene/1000",
     kelbench::Goal::AtLeast, 5.0},
    {kSection, "scene frame, all 10,000 moving", "BM_ZangFrameLiteral/scene/10000", "BM_ZangFrame/scene/10000",
     kelbench::Goal::AtLeast, 5.0},
    {kSection, "1,000 apart", "BM_ZangFrameLiteral/apart/1000", "BM_ZangFrame/apart/1000", kelbench::Goal::AtLeast, 5.0},
    {kSection, "10,000 apart", "BM_ZangFrameLiteral/apart/10000", "BM_ZangFrame/apart/10000", kelbench::Goal::AtLeast, 50.0},
    {kSection, "1,000 anywhere (merge into a few boxes)", "BM_ZangFrameLiteral/random/1000", "BM_ZangFrame/random/1000",
     kelbench::Goal::AtLeast, 1.0},
    {kSection, "AddRect, ns per listed entry it does not meet (1,000 apart)", "BM_ZangFrame/apart/1000", nullptr,
     kelbench::Goal::AtMost, 1.0, "ns_per_listed_entry"},
};

}  // namespace
