// kelimage-drawing: one window painted through the surface's GDI+ operations: text laid out in
// rectangles with each alignment, lines in every dash style, rectangle outlines, hatch fills,
// and a colour-keyed picture drawn at its size, scaled twice over and through a source
// rectangle. Closes with the window, or after --frames N frames (headless runs).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "example_host.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 420;

// A 40 x 40 picture of a yellow ring with a blue core on magenta (the key colour), as a BMP file.
std::string WriteKeyedPicture() {
  const int size = 40;
  std::vector<unsigned char> bgr(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = 2 * x - size + 1, dy = 2 * y - size + 1, r2 = dx * dx + dy * dy;
      unsigned char pixel[3] = {0xFF, 0x00, 0xFF};                              // key: magenta
      if (r2 < 36 * 36) pixel[0] = 0x20, pixel[1] = 0xC0, pixel[2] = 0xF0;      // ring: yellow
      if (r2 < 20 * 20) pixel[0] = 0xE0, pixel[1] = 0x60, pixel[2] = 0x20;      // core: blue
      std::memcpy(&bgr[(static_cast<size_t>(y) * size + x) * 3], pixel, 3);
    }
  }
  const std::vector<std::uint8_t> file = example::EncodeBmp24(size, size, bgr);
  char path[] = "/tmp/kelimage-drawing-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  FILE* out = fdopen(fd, "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  return path;
}

class DrawingWnd : public CWnd {
 public:
  bool Open(const std::string& picturePath) {
    surface.GdiInit();
    if (!Create("KelImage drawing", kWidth, kHeight) || !surface.Init(kWidth, kHeight)) return false;
    font.Init(13, L"Arial", Gdiplus::FontStyleRegular);
    picture.Init(std::wstring(picturePath.begin(), picturePath.end()).c_str(), 0xFF, 0x00, 0xFF);
    return true;
  }

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    surface.InitGraphics(&dc);
    surface.FillRectangle(0, 0, kWidth, kHeight, 0xF4, 0xF1, 0xE8);
    DrawHatches();
    DrawLines();
    DrawTexts();
    DrawPictures();
    surface.zangList.rectList.assign(1, CKelRect(0, 0, kWidth, kHeight));
    surface.DrawDC();
  }

 private:
  void DrawHatches() {
    const Gdiplus::HatchStyle styles[] = {Gdiplus::HatchStyleCross, Gdiplus::HatchStyleDiagonalBrick,
                                          Gdiplus::HatchStyleWeave, Gdiplus::HatchStyleSphere,
                                          Gdiplus::HatchStyleZigZag, Gdiplus::HatchStyleLargeCheckerBoard};
    CKelPen outline(40, 40, 60, 1.0f, Gdiplus::DashStyleSolid);
    for (int i = 0; i < 6; ++i) {
      CKelBrush brush(styles[i], Gdiplus::Color(255, 30, 60, 140), Gdiplus::Color(160, 255, 255, 255));
      surface.FillRectangle(&brush, 20 + i * 100, 20, 80, 60);
      surface.DrawRectangle(&outline, 20 + i * 100, 20, 80, 60);
    }
  }

  void DrawLines() {
    const Gdiplus::DashStyle dashes[] = {Gdiplus::DashStyleSolid, Gdiplus::DashStyleDash, Gdiplus::DashStyleDot,
                                         Gdiplus::DashStyleDashDot, Gdiplus::DashStyleDashDotDot};
    for (int i = 0; i < 5; ++i) {
      CKelPen pen(180, 40, 30, 1.0f + static_cast<float>(i % 3), dashes[i]);
      surface.DrawLine(&pen, 20, 105 + i * 14, 300, 105 + i * 14);
    }
    CKelPen diagonal(20, 120, 60, 2.0f, Gdiplus::DashStyleSolid);
    surface.DrawLine(&diagonal, 330, 100, 620, 170);
  }

  void DrawTexts() {
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 30, 30, 40));
    const Gdiplus::StringAlignment aligns[] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                               Gdiplus::StringAlignmentFar};
    CKelPen frame(150, 150, 160, 1.0f, Gdiplus::DashStyleDot);
    for (int i = 0; i < 3; ++i) {
      const int x = 20 + i * 205;
      surface.DrawRectangle(&frame, x, 190, 190, 62);
      surface.Draw(L"Text laid out in a rectangle wraps at its width and is clipped at its height.", x, 190,
                   190, 62, &font, &ink, aligns[i]);
    }
    surface.Draw(L"Text at a point does not wrap.", 20, 262, &font, &ink);
  }

  void DrawPictures() {
    const int w = picture.GetWidth(), h = picture.GetHeight();
    surface.DrawImage(&picture, 20, 300);                        // keyed, at its size
    surface.DrawImage(&picture, 80, 290, 2 * w, 2 * h);          // keyed, scaled twice over
    surface.DrawImage(&picture, Gdiplus::Rect(180, 300, w, h));  // keyed, into a rectangle
    surface.DrawImage(&picture, Gdiplus::RectF(240.0f, 290.0f, 160.0f, 100.0f),
                      Gdiplus::RectF(0.0f, 0.0f, w / 2.0f, h / 2.0f));  // a quarter, stretched
  }

  CKelGraphics surface;
  CKelFont font;
  CKelBitmap picture;
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = example::FramesFromArguments(
      argc, argv, "kelimage-drawing",
      "\nOpens a window drawn through the surface's GDI+ drawing: aligned and wrapped text, dashed\n"
      "lines, outlines, hatch fills and keyed pictures, scaled and through a source rectangle.\n"
      "Closes with the window, or after N frames when --frames is given (headless:\n"
      "SDL_VIDEODRIVER=offscreen).\n"
      "\n"
      "  --frames N   paint N frames, then exit\n"
      "  --help       this text\n");
  const std::string picturePath = WriteKeyedPicture();
  DrawingWnd wnd;
  if (picturePath.empty() || !wnd.Open(picturePath)) {
    std::fprintf(stderr, "kelimage-drawing: cannot open a window\n");
    return 1;
  }
  wnd.ShowWindow(SW_SHOW);
  int code = 0;
  if (frames <= 0) {
    code = KelRunMessageLoop();
  } else {
    example::StepFrames(wnd, frames);
  }
  std::remove(picturePath.c_str());
  return code;
}
