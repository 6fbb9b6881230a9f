// Bitmap blits in pieces, as a scene repaints a full-screen picture under a few small moving
// sprites: 100 scattered 48 x 48 pieces of a 1920 x 1080 picture, opaque (held as 24-bit) and
// translucent (held as 32-bit with alpha, read as 24-bit by the blit); and a single pixel taken
// from each. A piece costs what it draws, whatever format the picture is held in.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include <kelimage/KelImage.h>

#include "bench_summary.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kPiece = 48, kPieces = 100;

// A picture file written once per run into a scratch folder; `alpha` gives it translucent pixels.
std::wstring WritePicture(bool alpha) {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/kelbench-XXXXXX";
    folder = mkdtemp(pattern) ? pattern : "/tmp";
  }
  const std::string path = folder + (alpha ? "/translucent.png" : "/opaque.png");
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, kWidth, kHeight);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  std::mt19937 rng(3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < channels; ++c) pixels[y * rowstride + x * channels + c] = static_cast<guchar>(rng());
  gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, "compression", "1", nullptr);
  g_object_unref(pixbuf);
  return std::wstring(path.begin(), path.end());
}

struct Pieces {
  explicit Pieces(bool alpha) {
    surface.GdiInit();
    surface.Init(kWidth, kHeight);
    static const std::wstring paths[2] = {WritePicture(false), WritePicture(true)};
    picture.Init(paths[alpha].c_str());
    std::mt19937 rng(5);
    for (int i = 0; i < kPieces; ++i) {
      x[i] = static_cast<int>(rng() % (kWidth - kPiece));
      y[i] = static_cast<int>(rng() % (kHeight - kPiece));
    }
  }
  CKelGraphics surface;
  CKelBitmap picture;
  int x[kPieces], y[kPieces];
};

void BM_BitmapPieces(benchmark::State& state) {
  Pieces pieces(state.range(0) != 0);
  if (pieces.picture.GetWidth() != kWidth) state.SkipWithError("the picture did not load");
  for (auto _ : state) {
    for (int i = 0; i < kPieces; ++i)
      pieces.surface.Draw(&pieces.picture, pieces.x[i], pieces.y[i], pieces.x[i], pieces.y[i], kPiece, kPiece);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitmapPieces)->ArgName("translucent")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BitmapOnePixel(benchmark::State& state) {
  Pieces pieces(state.range(0) != 0);
  for (auto _ : state) {
    pieces.surface.Draw(&pieces.picture, 5, 5, 700, 400, 1, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitmapOnePixel)->ArgName("translucent")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

const kelbench::SummaryRows kPieceRows{
    {"bitmap pieces (translucent picture time / opaque picture time)", "100 pieces of 48 x 48 from 1920 x 1080",
     "BM_BitmapPieces/translucent:1", "BM_BitmapPieces/translucent:0", kelbench::Goal::AtMost, 2.0},
    {"bitmap pieces (translucent picture time / opaque picture time)", "one pixel from 1920 x 1080",
     "BM_BitmapOnePixel/translucent:1", "BM_BitmapOnePixel/translucent:0", kelbench::Goal::AtMost, 2.0},
};

}  // namespace
