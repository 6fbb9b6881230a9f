// Presentation: a window that converts only what changed shows, after every paint, exactly what
// a twin window converting every drawn block on its own shows (random blocks over many frames,
// resizes and drawing outside paints included), and it converts little when little changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/surface_pixels.h"
#include "window/window_present_p.h"
#include "window/window_table_p.h"

namespace {

class FrameWnd : public CWnd {
 public:
  std::function<void(CDC&)> paint;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    if (paint) paint(dc);
  }
};

// A section whose pixels the frames change, and a memory DC holding it.
struct Source {
  HBITMAP section = nullptr;
  HDC dc = nullptr;
  keltest::PixelView pixels;

  Source(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, section);
    pixels = keltest::SectionPixels(section);
  }
  ~Source() {
    DeleteDC(dc);
    DeleteObject(section);
  }
  void Fill(std::mt19937& rng, int x0, int y0, int w, int h) {
    const std::uint8_t b = rng(), g = rng(), r = rng();
    for (int y = std::max(0, y0); y < std::min(pixels.height, y0 + h); ++y) {
      for (int x = std::max(0, x0); x < std::min(pixels.width, x0 + w); ++x) {
        std::uint8_t* p = pixels.At(x, y);
        p[0] = b;
        p[1] = static_cast<std::uint8_t>(g + x);  // not flat, so that copies differ in places
        p[2] = r;
      }
    }
  }
  // Single pixels all over: many small changed pieces.
  void Speckle(std::mt19937& rng, int count) {
    for (int i = 0; i < count; ++i) pixels.At(rng() % pixels.width, rng() % pixels.height)[rng() % 3] ^= 0x5A;
  }
};

struct Blit {
  int x, y, w, h;
};

// One frame's blocks: some as DrawDC makes them (from the origin to a far corner), some
// anywhere, some partly or wholly outside the window; now and then the whole window.
std::vector<Blit> RandomBlocks(std::mt19937& rng, int width, int height) {
  std::vector<Blit> blocks;
  const int count = static_cast<int>(rng() % 5);
  for (int i = 0; i < count; ++i) {
    switch (rng() % 4) {
      case 0:
        blocks.push_back({0, 0, static_cast<int>(rng() % (width + 10)), static_cast<int>(rng() % (height + 10))});
        break;
      case 1:
        blocks.push_back({0, 0, width, height});
        break;
      default:
        blocks.push_back({static_cast<int>(rng() % (width + 20)) - 10, static_cast<int>(rng() % (height + 20)) - 10,
                          static_cast<int>(rng() % width), static_cast<int>(rng() % height)});
        break;
    }
  }
  return blocks;
}

// Resizes the SDL window and pumps until the new size has arrived (at once offscreen; a real X
// server answers in its own time).
void Resize(HWND hwnd, int width, int height) {
  SDL_SetWindowSize(kelplat::FindWindow(hwnd)->sdl, width, height);
  RECT client{};
  for (int tries = 0; tries < 400; ++tries) {
    KelPumpMessages();
    if (GetClientRect(hwnd, &client) && client.right == width && client.bottom == height) return;
    SDL_Delay(5);
  }
}

TEST(Presentation, ShowsWhatConvertingEveryBlockShows) {
  for (int seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    int width = 61 + static_cast<int>(rng() % 80);
    int height = 37 + static_cast<int>(rng() % 50);
    Source source(200, 150);
    source.Fill(rng, 0, 0, 200, 150);
    FrameWnd fast, plain;
    ASSERT_TRUE(fast.Create("fast", width, height));
    ASSERT_TRUE(plain.Create("plain", width, height));
    kelplat::UsePlainPresentation(plain.m_hWnd, true);
    for (FrameWnd* wnd : {&fast, &plain}) {
      wnd->ShowWindow(SW_SHOW);
      KelPumpMessages();
    }
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      // Sprite-like changes, now and then a new picture everywhere.
      for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
        source.Fill(rng, static_cast<int>(rng() % 200), static_cast<int>(rng() % 150), 9, 7);
      }
      if (rng() % 15 == 0) source.Fill(rng, 0, 0, 200, 150);
      if (rng() % 8 == 0) source.Speckle(rng, 900);
      const std::vector<Blit> blocks = RandomBlocks(rng, width, height);
      const bool fill = rng() % 6 == 0;  // drawing through GDI+ on the paint DC too
      const Blit fillAt{static_cast<int>(rng() % width), static_cast<int>(rng() % height), 13, 5};
      const std::uint8_t shade = rng();
      for (FrameWnd* wnd : {&fast, &plain}) {
        wnd->paint = [&](CDC& dc) {
          for (const Blit& b : blocks) BitBlt(dc.GetSafeHdc(), b.x, b.y, b.w, b.h, source.dc, b.x, b.y, SRCCOPY);
          if (fill) {
            Gdiplus::Graphics graphics(dc.GetSafeHdc());
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, shade, 40, 200));
            graphics.FillRectangle(&brush, fillAt.x, fillAt.y, fillAt.w, fillAt.h);
          }
        };
        wnd->Invalidate();
        wnd->UpdateWindow();
      }
      if (rng() % 10 == 0) {  // a window DC outside any paint shows at once
        const Blit b{static_cast<int>(rng() % width) - 5, static_cast<int>(rng() % height) - 5, 20, 9};
        for (FrameWnd* wnd : {&fast, &plain}) {
          CClientDC client(wnd);
          BitBlt(client.GetSafeHdc(), b.x, b.y, b.w, b.h, source.dc, b.x + 3, b.y + 1, SRCCOPY);
        }
      }
      if (frame == 30) {  // a new size: new SDL surfaces, the kept client pixels, new blocks
        width += 9;
        height -= 4;
        Resize(fast.m_hWnd, width, height);
        Resize(plain.m_hWnd, width, height);
      }
      const keltest::WindowImage shownFast = keltest::ReadWindow(fast.m_hWnd);
      const keltest::WindowImage shownPlain = keltest::ReadWindow(plain.m_hWnd);
      ASSERT_EQ(shownFast.width, width);
      ASSERT_EQ(shownPlain.width, width);
      ASSERT_TRUE(shownFast.bgr == shownPlain.bgr);
    }
  }
}

// Once the window shows what its client pixels hold, presenting an unchanged whole-window block
// converts nothing, and a small change converts about its own size.
TEST(Presentation, ConvertsOnlyWhatChanged) {
  Source source(320, 200);
  std::mt19937 rng(7);
  source.Fill(rng, 0, 0, 320, 200);
  FrameWnd wnd;
  ASSERT_TRUE(wnd.Create("changes", 320, 200));
  wnd.paint = [&](CDC& dc) { BitBlt(dc.GetSafeHdc(), 0, 0, 320, 200, source.dc, 0, 0, SRCCOPY); };
  wnd.ShowWindow(SW_SHOW);
  wnd.UpdateWindow();
  auto convertedByOnePaint = [&] {
    const std::uint64_t before = kelplat::ConvertedPixelCount();
    wnd.Invalidate();
    wnd.UpdateWindow();
    return kelplat::ConvertedPixelCount() - before;
  };
  EXPECT_EQ(convertedByOnePaint(), 0u);
  source.Fill(rng, 300, 190, 4, 3);  // the bottom-right corner
  const std::uint64_t corner = convertedByOnePaint();
  EXPECT_GE(corner, 12u);
  EXPECT_LE(corner, 32u * 3);
  EXPECT_EQ(convertedByOnePaint(), 0u);
  keltest::WindowImage shown = keltest::ReadWindow(wnd.m_hWnd);
  EXPECT_EQ(0, std::memcmp(shown.At(301, 191), source.pixels.At(301, 191), 3));

  // Hundreds of separate changed pieces (every other row, far apart) are shown all the same.
  for (int y = 0; y < 200; y += 2) {
    for (int x = 10; x < 320; x += 100) source.pixels.At(x, y)[1] ^= 0xFF;
  }
  EXPECT_GT(convertedByOnePaint(), 0u);
  shown = keltest::ReadWindow(wnd.m_hWnd);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(0, std::memcmp(shown.At(0, y), source.pixels.At(0, y), 320 * 3)) << "row " << y;
}

}  // namespace
