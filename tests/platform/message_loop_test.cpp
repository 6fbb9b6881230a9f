// The message loop's pace and its end: an animating window is painted again without waiting
// for events, and a request to stop the process (SDL_QUIT, from SIGINT or SIGTERM) ends the loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include <kelimage/KelImage.h>

namespace {

// Invalidates itself on every paint, as an animation does, until it has painted `limit` times.
class AnimatingWnd : public CWnd {
 public:
  int paints = 0;
  int limit = 0;
  bool pushQuit = false;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    ++paints;
    if (pushQuit && paints == 1) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    if (paints < limit) {
      Invalidate(FALSE);
    } else {
      PostQuitMessage(7);
    }
  }
};

TEST(MessageLoop, SelfInvalidatingWindowIsPaintedWithoutWaitingForEvents) {
  AnimatingWnd wnd;
  wnd.limit = 60;
  ASSERT_TRUE(wnd.Create("animation", 16, 16));
  wnd.ShowWindow(SW_SHOW);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KelRunMessageLoop(), 7);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(wnd.paints, 60);
  // Sleeping for events between paints would take 60 x 100 ms; painting back to back takes far less.
  EXPECT_LT(elapsed, std::chrono::seconds(3));
  wnd.DestroyWindow();
}

TEST(MessageLoop, QuitEventFromTheSystemEndsTheLoop) {
  AnimatingWnd wnd;
  wnd.limit = 1000000;
  wnd.pushQuit = true;
  ASSERT_TRUE(wnd.Create("quit", 16, 16));
  wnd.ShowWindow(SW_SHOW);
  EXPECT_EQ(KelRunMessageLoop(), 0);
  EXPECT_LT(wnd.paints, 1000);
  wnd.DestroyWindow();
}

}  // namespace
