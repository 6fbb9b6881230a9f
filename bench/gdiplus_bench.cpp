// GDI+ drawing on a 1920 x 1080 24-bit memory DC: a full-surface hatch fill, a solid fill,
// a 20-word text in a rectangle, a 2x scaled keyed picture; memcpy of the same bytes for scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/wingdi.h>

#include "bench_summary.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Target {
  Target() {
    static ULONG_PTR token = 0;
    if (token == 0) {
      Gdiplus::GdiplusStartupInput input;
      Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, section);
  }
  ~Target() {
    DeleteDC(dc);
    DeleteObject(section);
  }
  HDC dc = nullptr;
  HBITMAP section = nullptr;
  void* bits = nullptr;
};

void SetPixelsProcessed(benchmark::State& state, double pixels) {
  state.counters["MPix/s"] =
      benchmark::Counter(pixels * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// A diagonal-cross hatch over the whole surface. Both colours opaque: the first 8 rows are
// composited and copied down; otherwise every pixel whose colour has alpha > 0 is blended.
void BM_HatchFillFullSurface(benchmark::State& state, BYTE foreAlpha, BYTE backAlpha) {
  Target target;
  Gdiplus::Graphics g(target.dc);
  Gdiplus::HatchBrush brush(Gdiplus::HatchStyleDiagonalCross, Gdiplus::Color(foreAlpha, 10, 20, 30),
                            Gdiplus::Color(backAlpha, 200, 210, 220));
  for (auto _ : state) g.FillRectangle(&brush, 0, 0, kWidth, kHeight);
  SetPixelsProcessed(state, double(kWidth) * kHeight);
}
BENCHMARK_CAPTURE(BM_HatchFillFullSurface, opaque, 255, 255)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HatchFillFullSurface, translucent_on_clear, 128, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HatchFillFullSurface, two_translucent, 128, 64)->Unit(benchmark::kMillisecond);

void BM_MemcpyFullSurface(benchmark::State& state) {
  const std::size_t bytes = std::size_t(kWidth) * 3 * kHeight;
  std::vector<unsigned char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  SetPixelsProcessed(state, double(kWidth) * kHeight);
}
BENCHMARK(BM_MemcpyFullSurface)->Unit(benchmark::kMillisecond);

void BM_TwentyWordsInARectangle(benchmark::State& state) {
  Target target;
  Gdiplus::Graphics g(target.dc);
  Gdiplus::FontFamily family(L"Arial");
  Gdiplus::Font font(&family, 12.0f);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  Gdiplus::StringFormat format(0, LANG_NEUTRAL);
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  const wchar_t* text =
      L"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
      L"seventeen eighteen nineteen twenty";
  for (auto _ : state) g.DrawString(text, -1, &font, Gdiplus::RectF(100, 100, 300, 200), &format, &brush);
}
BENCHMARK(BM_TwentyWordsInARectangle)->Unit(benchmark::kMicrosecond);

// The same text as the library draws it: the drawing object's state saved, its clip narrowed
// to the rectangle and given back (CKelGraphics::Draw keeps text to its box this way).
void BM_TwentyWordsInARectangleClipped(benchmark::State& state) {
  Target target;
  Gdiplus::Graphics g(target.dc);
  Gdiplus::FontFamily family(L"Arial");
  Gdiplus::Font font(&family, 12.0f);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  Gdiplus::StringFormat format(0, LANG_NEUTRAL);
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  const wchar_t* text =
      L"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
      L"seventeen eighteen nineteen twenty";
  for (auto _ : state) {
    const Gdiplus::GraphicsState saved = g.Save();
    g.SetClip(Gdiplus::Rect(100, 100, 300, 200), Gdiplus::CombineModeIntersect);
    g.DrawString(text, -1, &font, Gdiplus::RectF(100, 100, 300, 200), &format, &brush);
    g.Restore(saved);
  }
}
BENCHMARK(BM_TwentyWordsInARectangleClipped)->Unit(benchmark::kMicrosecond);

// One word of `length` characters (or, with `spaced`, words of nine letters) wrapped in a
// 300-pixel rectangle: the time must grow linearly with the length, as it does for text
// with spaces.
void BM_LongTextInARectangle(benchmark::State& state, bool spaced) {
  Target target;
  Gdiplus::Graphics g(target.dc);
  Gdiplus::FontFamily family(L"Arial");
  Gdiplus::Font font(&family, 12.0f);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  Gdiplus::StringFormat format(0, LANG_NEUTRAL);
  std::wstring text(std::size_t(state.range(0)), L'a');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = spaced && i % 10 == 9 ? L' ' : wchar_t(L'a' + i % 26);
  for (auto _ : state) g.DrawString(text.c_str(), -1, &font, Gdiplus::RectF(100, 100, 300, 800), &format, &brush);
  state.counters["chars/s"] = benchmark::Counter(double(text.size()) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LongTextInARectangle, word, false)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongTextInARectangle, spaced, true)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_KeyedPictureScaledTwice(benchmark::State& state) {
  Target target;
  Gdiplus::Graphics g(target.dc);
  Gdiplus::Bitmap picture(256, 256, PixelFormat24bppRGB);
  Gdiplus::ImageAttributes keyed;
  keyed.SetColorKey(Gdiplus::Color(255, 0, 255), Gdiplus::Color(255, 0, 255));
  for (auto _ : state) {
    g.DrawImage(&picture, Gdiplus::Rect(10, 10, 512, 512), 0, 0, 256, 256, Gdiplus::UnitPixel, &keyed);
  }
  SetPixelsProcessed(state, 512.0 * 512.0);
}
BENCHMARK(BM_KeyedPictureScaledTwice)->Unit(benchmark::kMicrosecond);

const kelbench::SummaryRows kGdiplusTextRows{
    {"text wrapping (time ratio)", "one word: 200,000 / 20,000 chars (linear: 10)", "BM_LongTextInARectangle/word/200000",
     "BM_LongTextInARectangle/word/20000", kelbench::Goal::AtMost, 15.0},
    {"text wrapping (time ratio)", "200,000 chars: one word / words with spaces", "BM_LongTextInARectangle/word/200000",
     "BM_LongTextInARectangle/spaced/200000", kelbench::Goal::AtMost, 2.0},
    {"text kept to its box (time ratio)", "twenty words: clipped as the library draws / plain",
     "BM_TwentyWordsInARectangleClipped", "BM_TwentyWordsInARectangle", kelbench::Goal::AtMost, 1.1},
};

}  // namespace
