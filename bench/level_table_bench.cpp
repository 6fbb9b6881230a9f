// The kernels of every instruction-set level the CPU runs, side by side: each family's row
// kernel of kel::KernelsFor(level) over a 1920 x 1080 back buffer, row by row, as a share of
// memcpy of the same buffer timed beside it (memcpy time / blit time), on random content and on
// three kinds of sprite-like content. The summary prints one table per level; select it alone
// with --benchmark_filter=levels/ (or levels/avx2/ for one level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_summary_reporter.h"
#include "memcpy_clock.h"
#include "image/pixel_kernels_p.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kStride = kWidth * 3, kPixels = kWidth * kHeight;
constexpr kel::ColorKey kKey = {255, 0, 255};
// Constant alpha 100 takes the general multiply of every level (128 is a halving average).
constexpr int kConstant = 100;

using Bytes = std::vector<std::uint8_t>;

// Random: every pixel independently key colour or not, alphas spread evenly over 0..255.
// Soft edges: discs of radius 40 on a 96-pixel grid, alpha 0 outside, 255 inside, a ramp of
// about six pixels between. Large clear: a quarter of the picture drawn (a few large
// rectangles with one-pixel soft edges), the rest clear. Mixed runs: runs of 16-256 pixels, all
// clear or all opaque, with a two-pixel soft edge between runs. Clear pixels (alpha 0) are key
// colour in the 24-bit picture; the colours are noise.
enum Content { kRandom, kSoftEdges, kLargeClear, kMixedRuns, kContents };
const char* const kContentNames[] = {"random", "softEdges", "largeClear", "mixedRuns"};
const char* const kContentTitles[] = {"random", "soft edges", "large clear", "mixed runs"};

int SoftEdgeAlpha(int x, int y) {
  const int dx = x % 96 - 48, dy = y % 96 - 48;
  const double outside = std::sqrt(static_cast<double>(dx * dx + dy * dy)) - 37;  // 0 at the ramp's start
  return outside <= 0 ? 255 : outside >= 6 ? 0 : static_cast<int>(255 - outside * 42.5);
}

int LargeClearAlpha(int x, int y) {
  // Four rectangles of 480 x 270 (a quarter of the area in all), placed apart.
  static const int kCorners[4][2] = {{100, 60}, {1200, 120}, {300, 640}, {1300, 700}};
  for (const auto& c : kCorners) {
    const int ix = x - c[0], iy = y - c[1];
    if (ix < 0 || iy < 0 || ix >= 480 || iy >= 270) continue;
    const bool edge = ix == 0 || iy == 0 || ix == 479 || iy == 269;
    return edge ? 128 : 255;
  }
  return 0;
}

struct Pictures {
  Bytes rgb, bgra;
};

Pictures MakePictures(Content content) {
  std::mt19937 rng(11 + content);
  Pictures p{Bytes(kPixels * 3), Bytes(kPixels * 4)};
  bool clear = false;
  int run = 0;
  for (int i = 0; i < kPixels; ++i) {
    const std::uint32_t noise = rng();
    const int x = i % kWidth, y = i / kWidth;
    int alpha = static_cast<std::uint8_t>(noise >> 24);
    bool key = (noise >> 24) & 1;
    if (content == kSoftEdges) alpha = SoftEdgeAlpha(x, y);
    if (content == kLargeClear) alpha = LargeClearAlpha(x, y);
    if (content == kMixedRuns) {
      if (run-- <= 0) clear = !clear, run = 16 + static_cast<int>(rng() % 241);
      alpha = clear ? 0 : 255;
      if (run < 2) alpha = clear ? 40 + 40 * run : 200 - 40 * run;
    }
    if (content != kRandom) key = alpha == 0;
    std::uint8_t* rgb = &p.rgb[i * 3];
    std::uint8_t* bgra = &p.bgra[i * 4];
    for (int c = 0; c < 3; ++c) rgb[c] = bgra[c] = static_cast<std::uint8_t>(noise >> (8 * c));
    if (key) rgb[0] = kKey.blue, rgb[1] = kKey.green, rgb[2] = kKey.red;
    bgra[3] = static_cast<std::uint8_t>(alpha);
  }
  return p;
}

const Pictures& PicturesFor(Content content) {
  static std::vector<Pictures> pictures(kContents);
  if (pictures[content].rgb.empty()) pictures[content] = MakePictures(content);
  return pictures[content];
}

Bytes& Surface() {
  static Bytes surface(kStride * kHeight, 0x80);
  return surface;
}

enum Family { kColorKey, kConstAlpha, kConstAlphaKey, kPixelAlpha, kPixelAlphaFade, kFamilies };
const char* const kFamilyNames[] = {"colorKey", "constAlpha", "constAlphaKey", "pixelAlpha", "pixelAlphaFade"};
const char* const kFamilyTitles[] = {"colour key", "constant alpha", "constant alpha + key", "per-pixel alpha",
                                     "per-pixel x constant"};

void BlitWhole(const kel::BlitKernels& k, Family family, const Pictures& pictures) {
  std::uint8_t* dst = Surface().data();
  for (int y = 0; y < kHeight; ++y, dst += kStride) {
    const std::uint8_t* rgb = &pictures.rgb[static_cast<std::size_t>(y) * kStride];
    const std::uint8_t* bgra = &pictures.bgra[static_cast<std::size_t>(y) * kWidth * 4];
    switch (family) {
      case kColorKey: k.colorKey(dst, rgb, kWidth, kKey); break;
      case kConstAlpha: k.constAlpha(dst, rgb, kWidth, kConstant); break;
      case kConstAlphaKey: k.constAlphaKey(dst, rgb, kWidth, kConstant, kKey); break;
      case kPixelAlpha: k.pixelAlpha(dst, bgra, kWidth); break;
      default: k.pixelAlphaFade(dst, bgra, kWidth, kConstant); break;
    }
  }
}

// Counter of_memcpy: memcpy time over blit time, the memcpys timed just before and just after
// the blit's own loop (the speed of memory drifts on a shared machine).
void BM_Level(benchmark::State& state, kel::SimdLevel level, Family family, Content content) {
  const kel::BlitKernels& kernels = *kel::KernelsFor(level);
  const Pictures& pictures = PicturesFor(content);
  const double copyBefore = kelbench::MemcpySeconds(Surface().size());
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    BlitWhole(kernels, family, pictures);
    benchmark::ClobberMemory();
  }
  const double blit = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  const double copy = (copyBefore + kelbench::MemcpySeconds(Surface().size())) / 2;
  state.counters["of_memcpy"] = copy / blit;
}

const kel::SimdLevel kLevels[] = {kel::SimdLevel::Reference, kel::SimdLevel::Sse2, kel::SimdLevel::Ssse3,
                                  kel::SimdLevel::Avx2, kel::SimdLevel::Avx512, kel::SimdLevel::Neon};

std::string Name(kel::SimdLevel level, int family, int content) {
  return std::string("levels/") + kel::SimdLevelName(level) + "/" + kFamilyNames[family] + "/" +
         kContentNames[content];
}

void PrintLevelTables(const kelbench::Measurements& measured) {
  bool header = false;
  for (kel::SimdLevel level : kLevels) {
    bool levelShown = false;
    for (int family = 0; family < kFamilies; ++family) {
      std::string line;
      bool any = false;
      for (int content = 0; content < kContents; ++content) {
        char cell[16] = "-";
        const auto run = measured.find(Name(level, family, content));
        if (run != measured.end() && run->second.counters.count("of_memcpy")) {
          std::snprintf(cell, sizeof cell, "%.2f", run->second.counters.at("of_memcpy"));
          any = true;
        }
        char padded[24];
        std::snprintf(padded, sizeof padded, " %12s", cell);
        line += padded;
      }
      if (!any) continue;
      if (!header) {
        std::printf("\nRow kernels of each level on 1920 x 1080, share of memcpy of the same buffer (1.00 = as fast"
                    " as memcpy);\nconstant alpha %d; random content and three kinds of sprite-like content\n",
                    kConstant);
        header = true;
      }
      if (!levelShown) {
        std::printf("  %-24s", kel::SimdLevelName(level));
        for (const char* title : kContentTitles) std::printf(" %12s", title);
        std::printf("\n");
        levelShown = true;
      }
      std::printf("    %-22s%s\n", kFamilyTitles[family], line.c_str());
    }
  }
}
const kelbench::SummaryNotes kLevelNotes(PrintLevelTables);

void RegisterAll() {
  for (kel::SimdLevel level : kLevels) {
    // Only the levels this build has and this CPU runs.
    if (kel::KernelsFor(level) == nullptr) continue;
    for (int family = 0; family < kFamilies; ++family) {
      for (int content = 0; content < kContents; ++content) {
        benchmark::RegisterBenchmark(Name(level, family, content).c_str(), BM_Level, level, static_cast<Family>(family),
                                     static_cast<Content>(content));
      }
    }
  }
}

const bool kRegistered = (RegisterAll(), true);

}  // namespace
