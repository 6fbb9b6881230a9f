// kelimage-crosscheck: one deterministic run whose output bytes must be the same on every
// build (Linux, Windows), whatever the platform underneath: blits of every form onto a
// surface, a sprite scene over several frames, and what the window shows after each frame.
// Only the library's own pixel work is exercised (no text, no scaled or antialiased GDI+
// drawing, whose rasterizers are the platform's). Usage: kelimage-crosscheck OUTPUT_FILE
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

namespace {

constexpr int kWidth = 192;  // wider than the smallest overlapped window the platform allows
constexpr int kHeight = 96;
constexpr int kFrames = 6;

using Bytes = std::vector<std::uint8_t>;

bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

void PutLe(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 24-bit BMP whose pixels follow a fixed pattern, with a band of pure green for the key.
Bytes PatternBmp(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  Bytes out = {'B', 'M'};
  PutLe(out, 54 + stride * height, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const bool key = (x / 4 + y / 4) % 5 == 0;
      out.push_back(key ? 0 : static_cast<std::uint8_t>(x * 11 + y * 3));
      out.push_back(key ? 255 : static_cast<std::uint8_t>(x * 5 + y * 17));
      out.push_back(key ? 0 : static_cast<std::uint8_t>(200 - x * 7));
    }
    out.resize(out.size() + (stride - width * 3), 0);
  }
  return out;
}

// A 32-bit TGA (origin bottom left) whose alpha sweeps every value across the picture.
Bytes PatternTga(int width, int height) {
  Bytes out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLe(out, width, 2);
  PutLe(out, height, 2);
  out.push_back(32);
  out.push_back(8);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<std::uint8_t>(x * 9));
      out.push_back(static_cast<std::uint8_t>(y * 13));
      out.push_back(static_cast<std::uint8_t>(255 - x * 3));
      out.push_back(static_cast<std::uint8_t>((x * 16 + y * 37) & 0xFF));
    }
  }
  return out;
}

// The surface's back buffer, rows top-down (the library's sections are top-down).
void AppendSurface(CKelGraphics& surface, Bytes& out) {
  DIBSECTION ds{};
  if (GetObject(surface.GetBitmap(), sizeof(ds), &ds) != static_cast<int>(sizeof(ds))) return;
  const auto* bits = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
  for (int y = 0; y < ds.dsBm.bmHeight; ++y) {
    const std::uint8_t* row = bits + static_cast<std::size_t>(y) * ds.dsBm.bmWidthBytes;
    out.insert(out.end(), row, row + ds.dsBm.bmWidth * 3);
  }
}

void AppendWindow(HWND hWnd, Bytes& out) {
  Bytes pixels(static_cast<std::size_t>(kWidth) * kHeight * 3, 0);
  if (!KelReadWindowPixels(hWnd, pixels.data(), kWidth * 3)) pixels.assign(1, 0xEE);
  out.insert(out.end(), pixels.begin(), pixels.end());
}

void BackgroundGradient(CKelGraphics& surface) {
  for (int y = 0; y < kHeight; ++y)
    surface.FillRectangle(0, y, kWidth, 1, static_cast<unsigned char>(y * 2), 0x40, static_cast<unsigned char>(255 - y * 2));
}

// Every blit form onto one surface, each drawn over the same background.
void Blits(CKelBitmap& bitmap, CKelBitmap& keyed, CKelTga& tga, Bytes& out) {
  CKelGraphics surface;
  surface.Init(kWidth, kHeight);
  const int steps = 9;
  for (int step = 0; step < steps; ++step) {
    BackgroundGradient(surface);
    const int x = step * 7 - 20;
    const int y = step * 5 - 10;
    switch (step) {
      case 0: surface.Draw(&bitmap, x, y); break;
      case 1: surface.Draw(&bitmap, x, y, 100); break;
      case 2: surface.Draw(&bitmap, x, y, 5, 3, 30, 20); break;
      case 3: surface.Draw(&bitmap, x, y, 5, 3, 30, 20, 200); break;
      case 4: surface.Draw(&keyed, x, y); break;
      case 5: surface.Draw(&keyed, x, y, 77); break;
      case 6: surface.Draw(&tga, x, y); break;
      case 7: surface.Draw(&tga, x, y, 4, 2, 25, 18); break;
      default: surface.Draw(&tga, x, y, 4, 2, 25, 18, 150); break;
    }
    AppendSurface(surface, out);
  }
}

// A window whose every paint runs one frame of the scene and presents what changed.
class SceneWnd : public CWnd {
 public:
  SceneWnd(CKelBitmap* bitmap, CKelBitmap* keyed, CKelTga* tga) {
    surface.GdiInit();
    surface.Init(kWidth, kHeight);
    background.Init(bitmap);
    keyedSprite.Init(keyed);
    tgaSprite.Init(tga);
    colour.Init(0x30, 0xC0, 0x90);
    colourSprite.Init(&colour);
  }

  CKelGraphics surface;
  int frame = 0;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    surface.InitGraphics(&dc);
    surface.InitSprite();
    surface.AddSprite(&background, 0, 0, kWidth, kHeight, frame, frame / 2, 255);
    surface.AddSprite(&tgaSprite, frame * 9 - 12, 20 - frame * 3, 255);
    surface.AddSprite(&keyedSprite, 50 - frame * 6, frame * 5, static_cast<unsigned char>(255 - frame * 30));
    surface.AddSprite(&colourSprite, 10 + frame * 4, 30, 24, 16, 0, 0, static_cast<unsigned char>(60 + frame * 25));
    surface.DrawSprite();
    surface.DrawDC();
    ++frame;
  }

 private:
  CKelSprite background, keyedSprite, tgaSprite, colourSprite;
  CKelColor colour;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelimage-crosscheck OUTPUT_FILE\n");
    return 2;
  }
  const std::string output = argv[1];
  const std::string bmpPath = output + ".picture.bmp";
  const std::string tgaPath = output + ".picture.tga";
  if (!WriteFile(bmpPath, PatternBmp(40, 30)) || !WriteFile(tgaPath, PatternTga(36, 28))) return 1;
  const std::wstring wideBmp(bmpPath.begin(), bmpPath.end());

  CKelGraphics starter;
  starter.GdiInit();
  Bytes out;
  {
    CKelBitmap bitmap(wideBmp.c_str());
    CKelBitmap keyed;
    keyed.Init(wideBmp.c_str(), 0, 255, 0);
    CKelTga tga(tgaPath.c_str());
    Blits(bitmap, keyed, tga, out);

    SceneWnd wnd(&bitmap, &keyed, &tga);
    if (!wnd.Create("kelimage crosscheck", kWidth, kHeight)) return 1;
    wnd.ShowWindow(SW_SHOW);
    for (int i = 0; i < kFrames; ++i) {
      wnd.Invalidate(FALSE);
      wnd.UpdateWindow();
      AppendSurface(wnd.surface, out);
      AppendWindow(wnd.m_hWnd, out);
    }
    wnd.DestroyWindow();
  }
  std::remove(bmpPath.c_str());
  std::remove(tgaPath.c_str());
  if (!WriteFile(output, out)) return 1;
  std::printf("kelimage-crosscheck: %zu bytes\n", out.size());
  return 0;
}
