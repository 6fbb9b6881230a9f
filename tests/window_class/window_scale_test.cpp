// Scaled windows and fullscreen as the X screen shows them, the same test on both builds (on
// Windows under Wine, whose windows are X windows): each back-buffer pixel shows as a 2 x 2
// block on the screen (read back with ImageMagick's import); a click at screen pixel (2x, 2y)
// of the client reaches the host as (x, y); fullscreen covers the screen at the largest scale
// that fits, centred on black, and returns. Run under Xvfb by tests/platform/xvfb_input.sh;
// skipped elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/scaled_window.h"
#include "support/surface_pixels.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kWidth = 150, kHeight = 100;  // the client, in the host's pixels (wider than a frame's least)
constexpr int kLeft = 40, kTop = 30;       // where the window stands on the screen

// Runs a program of the X machine (a Linux program, also from under Wine) and waits for it.
void RunTool(const std::string& commandLine) {
#ifdef _WIN32
  std::string line = "Z:\\usr\\bin\\" + commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << commandLine;
  WaitForSingleObject(process.hProcess, 20000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
#else
  ASSERT_EQ(std::system(commandLine.c_str()), 0) << commandLine;
#endif
}

// The X screen as a picture: B, G, R, A per pixel, rows top-down.
struct Screen {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu; }
};

Screen ReadScreen() {
#ifdef _WIN32
  const std::string unixPath = "/tmp/kelimage-scale-wine-" + std::to_string(getpid()) + ".bmp";
#else
  const std::string unixPath = "/tmp/kelimage-scale-" + std::to_string(getpid()) + ".bmp";
#endif
  RunTool("import -window root BMP3:" + unixPath);
#ifdef _WIN32
  const std::string path = "Z:" + unixPath;
#else
  const std::string path = unixPath;
#endif
  Screen screen;
  CKelTga picture;
  if (picture.InitPicture(path.c_str())) {
    screen.width = static_cast<int>(picture.GetWidth());
    screen.height = static_cast<int>(picture.GetHeight());
    const auto* buffer = reinterpret_cast<const std::uint32_t*>(picture.GetBuffer());
    screen.pixels.assign(buffer, buffer + static_cast<size_t>(screen.width) * screen.height);
  }
  std::remove(path.c_str());
  return screen;
}

using keltest::ScaledWnd;

class XvfbScale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KELIMAGE_XVFB_INPUT") == nullptr) GTEST_SKIP() << "run by tests/platform/xvfb_input.sh";
    ASSERT_TRUE(wnd.surface.Init(kWidth, kHeight));
    const keltest::PixelView pixels = keltest::SurfacePixels(wnd.surface);
    std::mt19937 rng(3);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth * 3; ++x) pixels.At(0, y)[x] = static_cast<std::uint8_t>(rng());
    }
    TakeBack();
    ASSERT_TRUE(wnd.Create("xvfb scale", kWidth, kHeight));
    SetWindowPos(wnd.GetSafeHwnd(), nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    wnd.ShowWindow(SW_SHOW);
  }

  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      KelPumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool Painted() {
    const int before = wnd.paints;
    wnd.Invalidate(FALSE);
    return PumpUntil([&] { return wnd.paints > before; });
  }
  // The back buffer as screen pixels, taken again after the test changes it.
  void TakeBack() {
    const keltest::PixelView view = keltest::SurfacePixels(wnd.surface);
    back.resize(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint8_t* p = view.At(x, y);
        back[static_cast<size_t>(y) * kWidth + x] = p[0] | p[1] << 8 | p[2] << 16;
      }
    }
  }
  std::uint32_t Back(int x, int y) const { return back[static_cast<size_t>(y) * kWidth + x]; }
  // The client's corner on the screen.
  POINT Origin() const {
    POINT origin{0, 0};
    wnd.ClientToScreen(&origin);
    return origin;
  }
  // Counts the screen pixels of the client's blocks that are not their back-buffer pixel; the
  // screen is read again (the window system may show a paint a moment later) until none is.
  int BlocksDiffering(int scale, Screen* shot) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int wrong = 0;
    do {
      KelPumpMessages();
      *shot = ReadScreen();
      const POINT origin = Origin();
      wrong = 0;
      for (int y = 0; y < kHeight * scale; ++y) {
        for (int x = 0; x < kWidth * scale; ++x) {
          const int sx = origin.x + x, sy = origin.y + y;
          const bool inside = sx >= 0 && sy >= 0 && sx < shot->width && sy < shot->height;
          wrong += !inside || shot->At(sx, sy) != Back(x / scale, y / scale);
        }
      }
    } while (wrong != 0 && std::chrono::steady_clock::now() < deadline);
    return wrong;
  }
  void ExpectClickReaches(POINT screen, POINT client) {
    wnd.clicks.clear();
    RunTool("xdotool mousemove --sync " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return !wnd.clicks.empty(); }));
    EXPECT_EQ(wnd.clicks[0].x, client.x);
    EXPECT_EQ(wnd.clicks[0].y, client.y);
  }

  ScaledWnd wnd;
  std::vector<std::uint32_t> back;
};

// One window through every state (each window Wine unmaps without a window manager costs a
// second or two of waiting).
TEST_F(XvfbScale, ScaledAndFullscreenWindowsShowBlocksAndMapClicksBack) {
  ASSERT_TRUE(Painted());
  ASSERT_TRUE(KelSetWindowScale(wnd.GetSafeHwnd(), 2));
  ASSERT_TRUE(Painted());
  Screen shot;
  EXPECT_EQ(BlocksDiffering(2, &shot), 0) << "screen pixels that are not their block's back-buffer pixel";
  RECT client;
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  std::vector<BYTE> read(kWidth * kHeight * 3);
  ASSERT_TRUE(KelReadWindowPixels(wnd.GetSafeHwnd(), read.data(), kWidth * 3));
  const BYTE* p = read.data() + (7 * kWidth + 5) * 3;
  EXPECT_EQ(static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16), Back(5, 7));

  // Only what changed is drawn again: one pixel, its block on the screen.
  keltest::SurfacePixels(wnd.surface).At(31, 17)[1] ^= 0xFF;
  TakeBack();
  ASSERT_TRUE(Painted());
  EXPECT_EQ(BlocksDiffering(2, &shot), 0);

  const POINT windowed = Origin();
  for (const POINT at : {POINT{31, 17}, POINT{0, 0}, POINT{kWidth - 1, kHeight - 1}})
    ExpectClickReaches(POINT{windowed.x + 2 * at.x + 1, windowed.y + 2 * at.y + 1}, at);
  // A mouse message the host sends itself carries client pixels already and keeps them.
  wnd.clicks.clear();
  SendMessageA(wnd.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(31, 17));
  ASSERT_EQ(wnd.clicks.size(), 1u);
  EXPECT_EQ(wnd.clicks[0].x, 31);
  EXPECT_EQ(wnd.clicks[0].y, 17);
  POINT corner{10, 20};
  wnd.ClientToScreen(&corner);
  EXPECT_EQ(corner.x, windowed.x + 20);
  EXPECT_EQ(corner.y, windowed.y + 40);
  wnd.ScreenToClient(&corner);
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
  EXPECT_FALSE(KelSetWindowScale(wnd.GetSafeHwnd(), 0));
  EXPECT_FALSE(KelSetWindowScale(wnd.GetSafeHwnd(), 17));
  EXPECT_FALSE(KelSetWindowScale(nullptr, 2));
  EXPECT_FALSE(KelSetFullscreen(nullptr, TRUE));
  EXPECT_GT(KelGetDisplayScale(wnd.GetSafeHwnd()), 0);

  // Fullscreen: the largest scale that fits, centred, black around; the client stays the host's.
  ASSERT_TRUE(KelSetFullscreen(wnd.GetSafeHwnd(), TRUE));
  ASSERT_TRUE(Painted());
  shot = ReadScreen();
  ASSERT_GT(shot.width, 0);
  const int scale = std::min(shot.width / kWidth, shot.height / kHeight);
  const POINT at{(shot.width - kWidth * scale) / 2, (shot.height - kHeight * scale) / 2};
  EXPECT_EQ(Origin().x, at.x);
  EXPECT_EQ(Origin().y, at.y);
  EXPECT_EQ(BlocksDiffering(scale, &shot), 0);
  const POINT beyond{at.x + kWidth * scale, at.y + kHeight * scale};
  for (const POINT m : {POINT{0, 0}, POINT{at.x - 1, shot.height / 2}, POINT{beyond.x, shot.height / 2},
                        POINT{shot.width / 2, at.y - 1}, POINT{shot.width / 2, beyond.y}, POINT{shot.width - 1, shot.height - 1}}) {
    if (m.x < 0 || m.y < 0 || m.x >= shot.width || m.y >= shot.height) continue;  // no margin on that side
    EXPECT_EQ(shot.At(m.x, m.y), 0u) << m.x << ", " << m.y;
  }
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  ExpectClickReaches(at, POINT{0, 0});

  // Back to the scaled window where it stood, then to 1 : 1.
  ASSERT_TRUE(KelSetFullscreen(wnd.GetSafeHwnd(), FALSE));
  ASSERT_TRUE(Painted());
  EXPECT_EQ(Origin().x, windowed.x);
  EXPECT_EQ(Origin().y, windowed.y);
  EXPECT_EQ(BlocksDiffering(2, &shot), 0);
  ASSERT_TRUE(KelSetWindowScale(wnd.GetSafeHwnd(), 1));
  ASSERT_TRUE(Painted());
  EXPECT_EQ(BlocksDiffering(1, &shot), 0);
  ExpectClickReaches(POINT{Origin().x + 31, Origin().y + 17}, POINT{31, 17});
}

}  // namespace
