// kelimage-bench: the blits on a 1920 x 1080 back buffer, in megapixels per second and as a
// share of memcpy of the same buffer measured in the same run (memcpy time / blit time), on
// sprite-like content (runs of transparent and opaque pixels, the key colour in runs) and on
// random content; beside them the same jobs done by pixman and by SDL2 surfaces.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "bench_summary_reporter.h"
#include "memcpy_clock.h"
#include "image/blit_clip_p.h"
#include "image/blit_rows_p.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kStride = kWidth * 3;  // already a multiple of 4
constexpr int kPixels = kWidth * kHeight;
constexpr kel::ColorKey kKey = {255, 0, 255};

using Bytes = std::vector<std::uint8_t>;

enum class Content { Random, SpriteLike };

// Random content: noise, every pixel independently the key colour or not (half of them), and
// alphas spread evenly over 0..255. Sprite-like content: runs of 16-256 pixels that are all key
// colour / transparent or all opaque, with a two-pixel soft edge between runs.
struct Pictures {
  Bytes rgb, bgra;
};

Pictures MakePictures(Content content) {
  std::mt19937 rng(content == Content::Random ? 1 : 2);
  Pictures p{Bytes(kPixels * 3), Bytes(kPixels * 4)};
  bool hidden = false;
  int run = 0;
  for (int i = 0; i < kPixels; ++i) {
    const std::uint32_t noise = rng();
    std::uint8_t* rgb = &p.rgb[i * 3];
    std::uint8_t* bgra = &p.bgra[i * 4];
    rgb[0] = bgra[0] = static_cast<std::uint8_t>(noise), rgb[1] = bgra[1] = static_cast<std::uint8_t>(noise >> 8);
    rgb[2] = bgra[2] = static_cast<std::uint8_t>(noise >> 16);
    int alpha = static_cast<std::uint8_t>(noise >> 24);
    if (content == Content::Random) {
      hidden = (noise >> 24) & 1;
    } else {
      if (run-- <= 0) hidden = !hidden, run = 16 + static_cast<int>(rng() % 241);
      alpha = hidden ? 0 : 255;
      if (run < 2) alpha = hidden ? 40 + 40 * run : 200 - 40 * run;
    }
    if (hidden) rgb[0] = kKey.blue, rgb[1] = kKey.green, rgb[2] = kKey.red;
    bgra[3] = static_cast<std::uint8_t>(alpha);
  }
  return p;
}

const Pictures& PicturesFor(Content content) {
  static const Pictures random = MakePictures(Content::Random), sprite = MakePictures(Content::SpriteLike);
  return content == Content::Random ? random : sprite;
}

Bytes& Surface() {
  static Bytes surface(kStride * kHeight, 0x80);
  return surface;
}

// Pixels per second; the share of memcpy is worked out by the reporter from the memcpy run.
void SetCounters(benchmark::State& state) {
  state.counters["pixels/s"] = benchmark::Counter(kPixels, benchmark::Counter::kIsIterationInvariantRate);
}

const kel::BlitRect kWhole = {0, 0, 0, 0, kWidth, kHeight};

void BM_Memcpy(benchmark::State& state) {
  const Bytes& source = PicturesFor(Content::Random).rgb;
  for (auto _ : state) {
    std::memcpy(Surface().data(), source.data(), Surface().size());
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}

// Mean seconds of one memcpy of the surface's bytes.
double MemcpySeconds() { return kelbench::MemcpySeconds(Surface().size()); }

// kind: 0 copy, 1 key, 2 constant alpha, 3 constant alpha + key, 4 per-pixel alpha, 5 per-pixel x constant,
// 6 and 7 constant alpha without and with key at alpha 100. Alpha 128 is the cheapest mix (a halving
// average); 100 takes the general multiply path.
// Its share of memcpy (counter of_memcpy) divides by memcpys timed just before and just after
// its own loop: on a shared machine the speed of memory drifts within a run, and a memcpy
// measured once at the start would count that drift against the blit.
void BM_Kel(benchmark::State& state, int kind, Content content) {
  const Pictures& pictures = PicturesFor(content);
  const kel::Surface24 surface = {Surface().data(), kStride, kWidth, kHeight};
  const double copyBefore = MemcpySeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    switch (kind) {
      case 0: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, nullptr, 255); break;
      case 1: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, &kKey, 255); break;
      case 2: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, nullptr, 128); break;
      case 3: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, &kKey, 128); break;
      case 4: kel::BlitBgraRows(surface, pictures.bgra.data(), kWidth, kWhole, 255); break;
      case 5: kel::BlitBgraRows(surface, pictures.bgra.data(), kWidth, kWhole, 128); break;
      case 6: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, nullptr, 100); break;
      default: kel::BlitRgbRows(surface, pictures.rgb.data(), kStride, kWhole, &kKey, 100); break;
    }
    benchmark::ClobberMemory();
  }
  const double blit = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  const double copy = (copyBefore + MemcpySeconds()) / 2;
  SetCounters(state);
  state.counters["of_memcpy"] = copy / blit;
}

// pixman: 0 SRC, 1 OVER (per-pixel alpha), 2 OVER with a solid mask (constant alpha).
void BM_Pixman(benchmark::State& state, int kind, Content content) {
  const Pictures& pictures = PicturesFor(content);
  pixman_image_t* dest =
      pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(Surface().data()), kStride);
  pixman_image_t* source =
      kind == 1 ? pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                           reinterpret_cast<uint32_t*>(const_cast<std::uint8_t*>(pictures.bgra.data())),
                                           kWidth * 4)
                : pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kHeight,
                                           reinterpret_cast<uint32_t*>(const_cast<std::uint8_t*>(pictures.rgb.data())),
                                           kStride);
  const pixman_color_t half = {0, 0, 0, 0x8080};
  pixman_image_t* mask = kind == 2 ? pixman_image_create_solid_fill(&half) : nullptr;
  const pixman_op_t op = kind == 0 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  for (auto _ : state) {
    pixman_image_composite32(op, source, mask, dest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  if (mask != nullptr) pixman_image_unref(mask);
  pixman_image_unref(source);
  pixman_image_unref(dest);
  SetCounters(state);
}

// SDL2: 0 blit, 1 colour key, 2 alpha mod, 3 per-pixel blend.
void BM_Sdl(benchmark::State& state, int kind, Content content) {
  const Pictures& pictures = PicturesFor(content);
  SDL_Surface* dest =
      SDL_CreateRGBSurfaceWithFormatFrom(Surface().data(), kWidth, kHeight, 24, kStride, SDL_PIXELFORMAT_BGR24);
  SDL_Surface* source =
      kind == 3 ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pictures.bgra.data()), kWidth, kHeight,
                                                     32, kWidth * 4, SDL_PIXELFORMAT_BGRA32)
                : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pictures.rgb.data()), kWidth, kHeight,
                                                     24, kStride, SDL_PIXELFORMAT_BGR24);
  SDL_SetSurfaceBlendMode(source, kind >= 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (kind == 1) SDL_SetColorKey(source, SDL_TRUE, SDL_MapRGB(source->format, kKey.red, kKey.green, kKey.blue));
  if (kind == 2) SDL_SetSurfaceAlphaMod(source, 128);
  for (auto _ : state) {
    SDL_BlitSurface(source, nullptr, dest, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(dest);
  SetCounters(state);
}

// The summary: each blit's speed as a share of memcpy copying the same buffer (memcpy time /
// blit time, the memcpys timed beside the blit's own loop), against its target.
constexpr const char* kBlitSection =
    "blits on 1920 x 1080, speed as a share of memcpy copying the same buffer (100% = as fast as memcpy)";
const kelbench::SummaryRows kBlitRows{
    {kBlitSection, "opaque copy", "kel/copy/random", nullptr, kelbench::Goal::AtLeast, 0.9, "of_memcpy"},
    {kBlitSection, "colour key, random", "kel/colorKey/random", nullptr, kelbench::Goal::AtLeast, 0.35, "of_memcpy"},
    {kBlitSection, "colour key, sprite-like", "kel/colorKey/sprite", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 128", "kel/constAlpha/random", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 128 + key, random", "kel/constAlphaKey/random", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 128 + key, sprite-like", "kel/constAlphaKey/sprite", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 100", "kel/constAlpha100/random", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 100 + key, random", "kel/constAlphaKey100/random", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "constant alpha 100 + key, sprite-like", "kel/constAlphaKey100/sprite", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "per-pixel alpha, random", "kel/pixelAlpha/random", nullptr, kelbench::Goal::AtLeast, 0.4, "of_memcpy"},
    {kBlitSection, "per-pixel alpha, sprite-like", "kel/pixelAlpha/sprite", nullptr, kelbench::Goal::AtLeast, 0.6, "of_memcpy"},
    {kBlitSection, "per-pixel x constant alpha, random", "kel/pixelAlphaFade/random", nullptr, kelbench::Goal::AtLeast, 0.35, "of_memcpy"},
    {kBlitSection, "per-pixel x constant alpha, sprite-like", "kel/pixelAlphaFade/sprite", nullptr, kelbench::Goal::AtLeast, 0.35, "of_memcpy"},
};

// The peers doing the same job on the same pictures, in the same run: how many times faster
// (or slower) KelImage is. pixman has no colour key; SDL2 and pixman round their blends their
// own way, so these jobs are alike in work, not in bytes.
struct PeerJob {
  const char* job;
  const char* kel;
  const char* pixman;
  const char* sdl;
};
constexpr PeerJob kPeerJobs[] = {
    {"opaque copy", "kel/copy", "pixman/SRC", "sdl/blit"},
    {"colour key", "kel/colorKey", nullptr, "sdl/colorKey"},
    {"constant alpha 128", "kel/constAlpha", "pixman/OVER_solid_mask", "sdl/alphaMod"},
    {"per-pixel alpha", "kel/pixelAlpha", "pixman/OVER", "sdl/perPixelBlend"},
};

// "3.2x faster", "2.0x slower" or "about the same" for KelImage against one peer's run.
std::string Versus(const kelbench::Measurements& measured, const std::string& kel, const char* peer) {
  if (peer == nullptr) return "no such job";
  auto ours = measured.find(kel);
  auto theirs = measured.find(peer);
  if (ours == measured.end() || theirs == measured.end() || ours->second.seconds <= 0 || theirs->second.seconds <= 0)
    return "not run";
  const double times = theirs->second.seconds / ours->second.seconds;
  char text[32];
  if (times >= 1.1) {
    std::snprintf(text, sizeof text, "%.1fx faster", times);
  } else if (times <= 1 / 1.1) {
    std::snprintf(text, sizeof text, "%.1fx slower", 1 / times);
  } else {
    std::snprintf(text, sizeof text, "about the same");
  }
  return text;
}

void PrintBlitNotes(const kelbench::Measurements& measured) {
  if (measured.count("kel/copy/random") == 0 && measured.count("kel/pixelAlpha/random") == 0) return;
  std::printf("\nKelImage beside pixman and SDL2 on the same jobs (how many times faster KelImage is)\n");
  std::printf("  %-20s %-12s %-16s %s\n", "job", "pictures", "than pixman", "than SDL2");
  for (const PeerJob& job : kPeerJobs) {
    for (const char* content : {"/random", "/sprite"}) {
      const bool random = content[1] == 'r';
      std::printf("  %-20s %-12s %-16s %s\n", random ? job.job : "", random ? "noise" : "sprite-like",
                  Versus(measured, std::string(job.kel) + content,
                         job.pixman ? (std::string(job.pixman) + content).c_str() : nullptr)
                      .c_str(),
                  Versus(measured, std::string(job.kel) + content, (std::string(job.sdl) + content).c_str()).c_str());
    }
  }
  std::printf("\nPixel loops in use: %s (KELIMAGE_REFERENCE=1 runs the plain reference loops)\n",
              kel::ActiveKernels().name);
}
const kelbench::SummaryNotes kBlitNotes(PrintBlitNotes);

void RegisterAll() {
  benchmark::RegisterBenchmark("memcpy", BM_Memcpy);
  const char* kinds[] = {"copy",       "colorKey",       "constAlpha",      "constAlphaKey",
                         "pixelAlpha", "pixelAlphaFade", "constAlpha100",   "constAlphaKey100"};
  for (int kind = 0; kind < 8; ++kind) {
    for (Content content : {Content::Random, Content::SpriteLike}) {
      const std::string name =
          std::string("kel/") + kinds[kind] + (content == Content::Random ? "/random" : "/sprite");
      benchmark::RegisterBenchmark(name.c_str(), BM_Kel, kind, content);
    }
  }
  const char* pixmanKinds[] = {"SRC", "OVER", "OVER_solid_mask"};
  const char* sdlKinds[] = {"blit", "colorKey", "alphaMod", "perPixelBlend"};
  for (Content content : {Content::Random, Content::SpriteLike}) {
    const std::string suffix = content == Content::Random ? "/random" : "/sprite";
    for (int kind = 0; kind < 3; ++kind)
      benchmark::RegisterBenchmark(("pixman/" + std::string(pixmanKinds[kind]) + suffix).c_str(), BM_Pixman, kind,
                                   content);
    for (int kind = 0; kind < 4; ++kind)
      benchmark::RegisterBenchmark(("sdl/" + std::string(sdlKinds[kind]) + suffix).c_str(), BM_Sdl, kind, content);
  }
}

const bool kRegistered = (RegisterAll(), true);

}  // namespace
