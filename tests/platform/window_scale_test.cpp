// Scaled windows and fullscreen in a real X11 window under Xvfb (no window manager): each
// back-buffer pixel shows as a 2 x 2 block, on the window's surface and on the X screen itself
// (read back with ImageMagick's import); a click at screen pixel (2x, 2y) of the client reaches
// the host as (x, y); fullscreen covers the screen at the largest scale that fits, centred on
// black, and returns. Run by tests/platform/xvfb_input.sh; skipped elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/image_files.h"
#include "support/scaled_window.h"
#include "support/surface_pixels.h"
#include "window/window_table_p.h"

namespace {

constexpr int kWidth = 100, kHeight = 80;  // the client, in the host's pixels
constexpr int kLeft = 40, kTop = 30;       // where the window stands on the 800 x 600 screen

using keltest::ScaledWnd;

class XvfbScale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KELIMAGE_XVFB_INPUT") == nullptr) GTEST_SKIP() << "run by tests/platform/xvfb_input.sh";
    ASSERT_TRUE(wnd.surface.Init(kWidth, kHeight));
    const keltest::PixelView back = keltest::SurfacePixels(wnd.surface);
    std::mt19937 rng(3);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth * 3; ++x) back.At(0, y)[x] = static_cast<std::uint8_t>(rng());
    }
    ASSERT_TRUE(wnd.Create("xvfb scale", kWidth, kHeight));
    wnd.MoveWindow(kLeft, kTop, kWidth, kHeight);
    wnd.ShowWindow(SW_SHOW);
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  }

  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      KelPumpMessages();
      SDL_Delay(5);
    }
    return done();
  }
  // Pumps until a paint after this call has presented and the window has `width` x `height`.
  bool Presented(int width, int height) {
    const int before = wnd.paints;
    return PumpUntil([&] {
      int w = 0, h = 0;
      SDL_GetWindowSize(Sdl(), &w, &h);
      if (wnd.paints == before || w != width || h != height) {
        InvalidateRect(wnd.GetSafeHwnd(), nullptr, FALSE);
        return false;
      }
      SDL_Surface* s = SDL_GetWindowSurface(Sdl());
      return s != nullptr && s->w == width && s->h == height;
    });
  }
  SDL_Window* Sdl() { return kelplat::FindWindow(wnd.GetSafeHwnd())->sdl; }

  // The surface's pixel (x, y) as B, G, R.
  std::vector<std::uint8_t> Shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(Sdl());
    std::uint8_t r, g, b;
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b);
    return {b, g, r};
  }
  std::vector<std::uint8_t> Back(int x, int y) {
    const std::uint8_t* p = keltest::SurfacePixels(wnd.surface).At(x, y);
    return {p[0], p[1], p[2]};
  }
  // Counts the surface pixels inside the client's blocks that differ from the back buffer.
  int BlocksDiffering(int scale, int offsetX, int offsetY) {
    int wrong = 0;
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x) wrong += Shown(offsetX + x, offsetY + y) != Back(x / scale, y / scale);
    }
    return wrong;
  }

  ScaledWnd wnd;
};

TEST_F(XvfbScale, ScaledWindowShowsBlocksAndMapsClicksBack) {
  ASSERT_TRUE(Presented(kWidth, kHeight));
  ASSERT_TRUE(KelSetWindowScale(wnd.GetSafeHwnd(), 2));
  ASSERT_TRUE(Presented(2 * kWidth, 2 * kHeight));
  EXPECT_EQ(BlocksDiffering(2, 0, 0), 0);
  RECT client;
  ASSERT_TRUE(GetClientRect(wnd.GetSafeHwnd(), &client));
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  std::vector<BYTE> read(kWidth * kHeight * 3);
  ASSERT_TRUE(KelReadWindowPixels(wnd.GetSafeHwnd(), read.data(), kWidth * 3));
  EXPECT_EQ(std::vector<std::uint8_t>(read.begin() + (7 * kWidth + 5) * 3, read.begin() + (7 * kWidth + 5) * 3 + 3),
            Back(5, 7));

  // What the X server shows: the screen read back as a picture.
  const std::string dir = keltest::MakeTempDir("scale");
  const std::string shot = dir + "/screen.bmp";
  ASSERT_EQ(std::system(("import -window root BMP3:" + shot).c_str()), 0);
  CKelTga screen;
  ASSERT_TRUE(screen.InitPicture(shot.c_str()));
  ASSERT_EQ(screen.GetWidth(), 800ul);
  int wrong = 0;
  for (int y = 0; y < 2 * kHeight; ++y) {
    for (int x = 0; x < 2 * kWidth; ++x) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(screen.GetBuffer() + (kTop + y) * 800 + kLeft + x);
      wrong += std::vector<std::uint8_t>(p, p + 3) != Back(x / 2, y / 2);
    }
  }
  EXPECT_EQ(wrong, 0) << "screen pixels that are not their block's back-buffer pixel";
  keltest::RemoveTree(dir);

  // A click at screen pixel (2x, 2y) of the client, and at the block's far corner.
  for (const POINT at : {POINT{31, 17}, POINT{0, 0}, POINT{kWidth - 1, kHeight - 1}}) {
    wnd.clicks.clear();
    const std::string where = std::to_string(kLeft + 2 * at.x + 1) + " " + std::to_string(kTop + 2 * at.y + 1);
    ASSERT_EQ(std::system(("xdotool mousemove --sync " + where + " click 1").c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return !wnd.clicks.empty(); }));
    EXPECT_EQ(wnd.clicks[0].x, at.x);
    EXPECT_EQ(wnd.clicks[0].y, at.y);
  }
  POINT corner{10, 20};
  ASSERT_TRUE(ClientToScreen(wnd.GetSafeHwnd(), &corner));
  EXPECT_EQ(corner.x, kLeft + 20);
  EXPECT_EQ(corner.y, kTop + 40);
  ASSERT_TRUE(ScreenToClient(wnd.GetSafeHwnd(), &corner));
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
  EXPECT_FALSE(KelSetWindowScale(wnd.GetSafeHwnd(), 0));
  EXPECT_FALSE(KelSetWindowScale(nullptr, 2));
  EXPECT_GT(KelGetDisplayScale(wnd.GetSafeHwnd()), 0);
}

TEST_F(XvfbScale, FullscreenCoversTheScreenCentredOnBlackAndReturns) {
  ASSERT_TRUE(KelSetWindowScale(wnd.GetSafeHwnd(), 2));
  ASSERT_TRUE(Presented(2 * kWidth, 2 * kHeight));
  ASSERT_TRUE(KelSetFullscreen(wnd.GetSafeHwnd(), TRUE));
  ASSERT_TRUE(Presented(800, 600));
  // 800 x 600 holds the client 7 times (600 / 80), centred: 50 pixels left and right, 20 above
  // and below.
  EXPECT_EQ(BlocksDiffering(7, 50, 20), 0);
  const std::vector<std::uint8_t> black{0, 0, 0};
  for (const POINT p : {POINT{0, 0}, POINT{49, 300}, POINT{750, 300}, POINT{400, 19}, POINT{400, 580}, POINT{799, 599}})
    EXPECT_EQ(Shown(p.x, p.y), black) << p.x << ", " << p.y;
  wnd.clicks.clear();
  ASSERT_EQ(std::system("xdotool mousemove --sync 50 20 click 1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return !wnd.clicks.empty(); }));
  EXPECT_EQ(wnd.clicks[0].x, 0);
  EXPECT_EQ(wnd.clicks[0].y, 0);

  ASSERT_TRUE(KelSetFullscreen(wnd.GetSafeHwnd(), FALSE));
  ASSERT_TRUE(Presented(2 * kWidth, 2 * kHeight));
  EXPECT_EQ(BlocksDiffering(2, 0, 0), 0);
  int x = 0, y = 0;
  SDL_GetWindowPosition(Sdl(), &x, &y);
  EXPECT_EQ(x, kLeft);
  EXPECT_EQ(y, kTop);
}

}  // namespace
