// kelimage-colors: opens a window and paints it with colour bands through a CKelGraphics
// surface; each frame shifts the bands. Closes with the window, or after --frames N frames
// (headless runs: SDL_VIDEODRIVER=offscreen).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <kelimage/KelImage.h>

#include "example_host.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

struct Rgb {
  unsigned char r, g, b;
};
constexpr Rgb kBands[] = {{0xE5, 0x39, 0x35}, {0xFB, 0x8C, 0x00}, {0xFD, 0xD8, 0x35}, {0x43, 0xA0, 0x47},
                          {0x1E, 0x88, 0xE5}, {0x5E, 0x35, 0xB1}, {0xEC, 0xEF, 0xF1}, {0x26, 0x32, 0x38}};
constexpr int kBandCount = sizeof(kBands) / sizeof(kBands[0]);

class ColorsWnd : public CWnd {
 public:
  int frame = 0;

  bool Open() {
    surface.GdiInit();
    return Create("KelImage colors", kWidth, kHeight) && surface.Init(kWidth, kHeight);
  }

 protected:
  // Each paint binds the surface to the paint context, fills it, and presents the whole buffer.
  void OnPaint() override {
    CPaintDC dc(this);
    surface.InitGraphics(&dc);
    const int bandWidth = kWidth / kBandCount;
    for (int i = 0; i < kBandCount; ++i) {
      const Rgb& c = kBands[(i + frame) % kBandCount];
      surface.FillRectangle(i * bandWidth, 0, bandWidth, kHeight * 2 / 3, c.r, c.g, c.b);
    }
    // A lower strip of small tiles, some hanging off the right edge: the fill clips them.
    for (int x = 0; x < kWidth + 40; x += 40) {
      const Rgb& c = kBands[(x / 40 + frame) % kBandCount];
      surface.FillRectangle(x + 4, kHeight * 2 / 3 + 8, 36, kHeight / 3 - 16, c.b, c.r, c.g);
    }
    surface.zangList.rectList.assign(1, CKelRect(0, 0, kWidth, kHeight));
    surface.DrawDC();
    ++frame;  // the next paint shifts the bands
  }

 private:
  CKelGraphics surface;
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = example::FramesFromArguments(
      argc, argv, "kelimage-colors",
      "\nOpens a window and paints it with colour bands through a KelImage surface; each frame\n"
      "shifts the bands. Closes with the window, or after N frames when --frames is given\n"
      "(headless: SDL_VIDEODRIVER=offscreen).\n"
      "\n"
      "  --frames N   paint N frames, then exit\n"
      "  --help       this text\n");
  ColorsWnd wnd;
  if (!wnd.Open()) {
    std::fprintf(stderr, "kelimage-colors: cannot open a window\n");
    return 1;
  }
  wnd.ShowWindow(SW_SHOW);
  if (frames <= 0) return KelRunMessageLoop();
  std::printf("kelimage-colors: %d frames painted\n", example::StepFrames(wnd, frames));
  return 0;
}
