// Small sprites per path: 4,000 sprites of 16, 32 and 48 pixels square at random places on a
// 1920 x 1080 surface, each handed whole to one path's rectangle kernel as a blit does, so that
// every path the CPU has is timed in the same run. Rows this short are where a wide path's
// head, tail and per-blit costs show; the summary holds the AVX-512 path beside the AVX2 one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "image/pixel_rects_p.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 1920, kHeight = 1080, kStride = kWidth * 3, kSprites = 4000;
constexpr kel::ColorKey kKey = {12, 200, 77};

// One 48 x 48 sheet of sprite-like pixels: a round shape with soft edges (alpha 0 outside,
// 255 inside, ramps between), the key colour where alpha is 0; smaller sprites are its corner.
struct Sheet {
  Bytes rgb, bgra;
};

const Sheet& SpriteSheet() {
  static const Sheet sheet = [] {
    constexpr int kSide = 48;
    Sheet s{Bytes(kSide * kSide * 3), Bytes(kSide * kSide * 4)};
    std::mt19937 rng(3);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int dx = 2 * x - kSide + 1, dy = 2 * y - kSide + 1, r2 = dx * dx + dy * dy;
        const int edge = kSide * kSide - r2;  // > 0 inside the circle
        const int alpha = edge <= 0 ? 0 : edge >= 600 ? 255 : edge * 255 / 600;
        std::uint8_t* p = &s.rgb[(y * kSide + x) * 3];
        std::uint8_t* q = &s.bgra[(y * kSide + x) * 4];
        for (int c = 0; c < 3; ++c) p[c] = q[c] = static_cast<std::uint8_t>(rng());
        if (alpha == 0) p[0] = kKey.blue, p[1] = kKey.green, p[2] = kKey.red;
        q[3] = static_cast<std::uint8_t>(alpha);
      }
    }
    return s;
  }();
  return sheet;
}

struct Place {
  int x, y;
};

std::vector<Place> Places(int side) {
  std::mt19937 rng(static_cast<unsigned>(side));
  std::vector<Place> places(kSprites);
  for (Place& p : places) p = {static_cast<int>(rng() % (kWidth - side)), static_cast<int>(rng() % (kHeight - side))};
  return places;
}

Bytes& Surface() {
  static Bytes surface(static_cast<std::size_t>(kStride) * kHeight, 0x80);
  return surface;
}

enum Family { kColorKey, kConstAlpha, kConstAlphaKey, kPixelAlpha, kPixelAlphaFade };
const char* const kFamilyNames[] = {"colorKey", "constAlpha", "constAlphaKey", "pixelAlpha", "pixelAlphaFade"};

void BM_SmallSprites(benchmark::State& state, Family family, int side, kel::SimdLevel path) {
  const kel::RectKernels* kernels = kel::RectKernelsFor(path);
  const Sheet& sheet = SpriteSheet();
  const std::vector<Place> places = Places(side);
  std::uint8_t* surface = Surface().data();
  const bool bgra = family == kPixelAlpha || family == kPixelAlphaFade;
  const std::uint8_t* sheetPixels = bgra ? sheet.bgra.data() : sheet.rgb.data();
  const std::ptrdiff_t sheetStride = bgra ? 48 * 4 : 48 * 3;
  for (auto _ : state) {
    for (const Place& at : places) {
      std::uint8_t* dst = surface + static_cast<std::size_t>(at.y) * kStride + at.x * 3;
      const kel::RectPixels rect{dst, kStride, sheetPixels, sheetStride, side, side};
      switch (family) {
        case kColorKey: kernels->colorKey(rect, kKey); break;
        case kConstAlpha: kernels->constAlpha(rect, 100); break;
        case kConstAlphaKey: kernels->constAlphaKey(rect, 100, kKey); break;
        case kPixelAlpha: kernels->pixelAlpha(rect); break;
        case kPixelAlphaFade: kernels->pixelAlphaFade(rect, 128); break;
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["sprites/s"] = benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate);
}

struct PathName {
  kel::SimdLevel path;
  const char* name;
};
const PathName kPaths[] = {{kel::SimdLevel::Avx512, "avx512"}, {kel::SimdLevel::Avx2, "avx2"},
                           {kel::SimdLevel::Ssse3, "ssse3"},   {kel::SimdLevel::Neon, "neon"},
                           {kel::SimdLevel::Reference, "reference"}};

std::string Name(Family family, int side, const char* path) {
  return std::string("sprites/") + kFamilyNames[family] + "/" + std::to_string(side) + "/" + path;
}

// The AVX-512 path's time over the AVX2 path's on the same sprites: at most 1.
constexpr const char* kSection = "small sprites, AVX-512 time / AVX2 time on the same 4,000 sprites (target: no slower)";
const kelbench::SummaryRows kRows{
    {kSection, "colour key 16 px", "sprites/colorKey/16/avx512", "sprites/colorKey/16/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "colour key 32 px", "sprites/colorKey/32/avx512", "sprites/colorKey/32/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "colour key 48 px", "sprites/colorKey/48/avx512", "sprites/colorKey/48/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha 16 px", "sprites/constAlpha/16/avx512", "sprites/constAlpha/16/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha 32 px", "sprites/constAlpha/32/avx512", "sprites/constAlpha/32/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha 48 px", "sprites/constAlpha/48/avx512", "sprites/constAlpha/48/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha + key 16 px", "sprites/constAlphaKey/16/avx512", "sprites/constAlphaKey/16/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha + key 32 px", "sprites/constAlphaKey/32/avx512", "sprites/constAlphaKey/32/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "constant alpha + key 48 px", "sprites/constAlphaKey/48/avx512", "sprites/constAlphaKey/48/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel alpha 16 px", "sprites/pixelAlpha/16/avx512", "sprites/pixelAlpha/16/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel alpha 32 px", "sprites/pixelAlpha/32/avx512", "sprites/pixelAlpha/32/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel alpha 48 px", "sprites/pixelAlpha/48/avx512", "sprites/pixelAlpha/48/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel x constant 16 px", "sprites/pixelAlphaFade/16/avx512", "sprites/pixelAlphaFade/16/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel x constant 32 px", "sprites/pixelAlphaFade/32/avx512", "sprites/pixelAlphaFade/32/avx2", kelbench::Goal::AtMost, 1.0},
    {kSection, "per-pixel x constant 48 px", "sprites/pixelAlphaFade/48/avx512", "sprites/pixelAlphaFade/48/avx2", kelbench::Goal::AtMost, 1.0},
};

void RegisterAll() {
  for (Family family : {kColorKey, kConstAlpha, kConstAlphaKey, kPixelAlpha, kPixelAlphaFade}) {
    for (int side : {16, 32, 48}) {
      for (const PathName& path : kPaths) {
        // Only the paths this build has and this CPU runs (the CPU is read before any static
        // object of ours is made).
        if (kel::RectKernelsFor(path.path) == nullptr) continue;
        benchmark::RegisterBenchmark(Name(family, side, path.name).c_str(), BM_SmallSprites, family, side, path.path);
      }
    }
  }
}

const bool kRegistered = (RegisterAll(), true);

}  // namespace
