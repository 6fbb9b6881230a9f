// The demo host driven frame by frame without a display: synthetic mouse messages click its
// buttons, and what the window shows is compared with the surface's back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/kelwindow.h>

#include "demo_scene.h"
#include "support/image_files.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kStatusRows = 48;  // the status text may change on any frame

using Pixels = std::vector<std::uint8_t>;

class DemoFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = keltest::MakeTempDir("demo");
    ASSERT_TRUE(window.Open(dir, kWidth, kHeight, "demo frames"));
    window.UseFixedClock(true);
    window.ShowWindow(SW_SHOW);
  }
  void TearDown() override { keltest::RemoveTree(dir); }

  void Paint() {
    window.Invalidate(FALSE);
    window.UpdateWindow();
  }
  void Mouse(UINT message, CKelButton& button) {
    const int x = button.GetX() + button.GetWidth() / 2, y = button.GetY() + button.GetHeight() / 2;
    SendMessageA(window.GetSafeHwnd(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    Paint();
  }
  // Hover, press and release on the button, painting after each message.
  void Click(CKelButton& button) {
    Mouse(WM_MOUSEMOVE, button);
    Mouse(WM_LBUTTONDOWN, button);
    Mouse(WM_LBUTTONUP, button);
  }
  Pixels WindowPixels() {
    Pixels pixels(static_cast<size_t>(kWidth) * 3 * kHeight);
    EXPECT_TRUE(KelReadWindowPixels(window.GetSafeHwnd(), pixels.data(), kWidth * 3));
    return pixels;
  }
  // The back buffer, repacked to rows of kWidth x 3 bytes.
  Pixels BackBuffer() {
    DIBSECTION section{};
    EXPECT_GT(GetObject(window.Surface().GetBitmap(), sizeof section, &section), 0);
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    Pixels pixels(static_cast<size_t>(kWidth) * 3 * kHeight);
    for (int y = 0; y < kHeight && bits != nullptr; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * kWidth * 3], bits + static_cast<size_t>(y) * section.dsBm.bmWidthBytes,
                  static_cast<size_t>(kWidth) * 3);
    }
    return pixels;
  }
  // Pixels (x, y) where the two pictures differ, below the status text.
  static std::vector<std::pair<int, int>> Differences(const Pixels& a, const Pixels& b, int fromRow) {
    std::vector<std::pair<int, int>> out;
    for (int y = fromRow; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
        if (std::memcmp(&a[i], &b[i], 3) != 0) out.emplace_back(x, y);
      }
    }
    return out;
  }

  std::string dir;
  demo::DemoWindow window;
};

TEST_F(DemoFrames, WindowShowsTheBackBufferWhileTheSceneMoves) {
  for (int frame = 0; frame < 5; ++frame) {
    Paint();
    ASSERT_TRUE(Differences(WindowPixels(), BackBuffer(), 0).empty()) << "frame " << frame;
  }
  EXPECT_EQ(window.FramesPainted(), 5);
  EXPECT_GT(window.RepaintedShare(), 0.0);
  EXPECT_LT(window.RepaintedShare(), 1.0);
}

TEST_F(DemoFrames, ClickOnThePauseButtonStopsTheAnimation) {
  CKelButton& pause = window.PauseButton();
  Paint();
  CKelSprite* normal = pause.GetSprite();
  Mouse(WM_MOUSEMOVE, pause);
  CKelSprite* hover = pause.GetSprite();
  EXPECT_NE(hover, normal);
  Mouse(WM_LBUTTONDOWN, pause);
  EXPECT_NE(pause.GetSprite(), hover);
  EXPECT_FALSE(window.IsPaused());
  Mouse(WM_LBUTTONUP, pause);
  EXPECT_TRUE(window.IsPaused());
  EXPECT_EQ(pause.GetSprite(), normal);
  EXPECT_TRUE(Differences(WindowPixels(), BackBuffer(), 0).empty());

  const Pixels still = BackBuffer();
  Paint();
  Paint();
  EXPECT_TRUE(Differences(still, BackBuffer(), kStatusRows).empty());

  Click(pause);
  EXPECT_FALSE(window.IsPaused());
  Paint();
  EXPECT_FALSE(Differences(still, BackBuffer(), kStatusRows).empty());
}

// The overlay is drawn on the window only: the window differs from the back buffer exactly
// on the outlines of the frame's dirty rectangles, and is clean again once it is switched off.
TEST_F(DemoFrames, OverlayOutlinesTheDirtyRectanglesOnTheWindowOnly) {
  Paint();
  Click(window.OverlayButton());
  ASSERT_TRUE(window.IsOverlayOn());
  Paint();
  ASSERT_FALSE(window.Outlines().empty());
  const auto differences = Differences(WindowPixels(), BackBuffer(), 0);
  EXPECT_FALSE(differences.empty());
  for (const auto& [x, y] : differences) {
    bool onOutline = false;
    for (const CKelRect& r : window.Outlines()) {
      const bool inside = x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
      const bool edge = x == r.X || x == r.X + r.Width - 1 || y == r.Y || y == r.Y + r.Height - 1;
      onOutline = onOutline || (inside && edge);
    }
    ASSERT_TRUE(onOutline) << "pixel " << x << "," << y << " differs off every outline";
  }
  Click(window.OverlayButton());
  EXPECT_FALSE(window.IsOverlayOn());
  Paint();
  EXPECT_TRUE(window.Outlines().empty());
  EXPECT_TRUE(Differences(WindowPixels(), BackBuffer(), 0).empty());
}

// The keys as the loop delivers them: Space pauses and resumes, the arrows move the saucer
// (an auto-repeat with a count moves it that many steps), Escape closes the window.
TEST_F(DemoFrames, KeysPauseMoveTheSaucerAndClose) {
  const HWND hwnd = window.GetSafeHwnd();
  SendMessageA(hwnd, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(window.IsPaused());
  SendMessageA(hwnd, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_FALSE(window.IsPaused());
  SendMessageA(hwnd, WM_KEYDOWN, VK_RIGHT, 3 | (0x4D << 16) | (1 << 24));
  SendMessageA(hwnd, WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(window.SaucerNudgeX(), 24);
  EXPECT_EQ(window.SaucerNudgeY(), -8);
  Paint();
  SendMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

// The pointer leaving the window drops a button's hover look.
TEST_F(DemoFrames, LeavingTheWindowDropsTheHoverLook) {
  CKelButton& button = window.PauseButton();
  CKelSprite* normal = button.GetSprite();
  Mouse(WM_MOUSEMOVE, button);
  EXPECT_NE(button.GetSprite(), normal);
  SendMessageA(window.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.GetSprite(), normal);
}

}  // namespace
