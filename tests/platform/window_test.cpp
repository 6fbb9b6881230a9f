// Windows on SDL's offscreen driver: synchronous messages, the loop, paints and what they show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/surface_pixels.h"

namespace {

// One message as WindowProc received it, kept in arrival order.
struct Message {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Window that records its messages, clicks and paints so that the tests can check what was
// delivered and when.
class RecordingWnd : public CWnd {
 public:
  std::vector<Message> received;
  std::vector<CPoint> clicks;
  int paints = 0;
  HBITMAP source = nullptr;  // blitted at (10, 5) by OnPaint when set
  // Window pixels read while the paint DC is still open, before CPaintDC's destructor ends the
  // paint.
  std::vector<std::uint8_t> shownBeforeEndPaint;

  // Records the message before forwarding it, so messages the default handling consumes are still
  // seen; forcing WM_COMMAND to return 0x1234 shows that SendMessageA passes the handler's result
  // back.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back({message, wParam, lParam});
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    return message == WM_COMMAND ? 0x1234 : result;
  }

 protected:
  void OnPaint() override {
    ++paints;
    CPaintDC dc(this);
    // Even without a source, the CPaintDC above has begun the paint, so the window is validated.
    if (source == nullptr) return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    mem.SelectObject(source);
    // Copies the 4 x 3 top-left corner of the source to client (10, 5).
    dc.BitBlt(10, 5, 4, 3, &mem, 0, 0, SRCCOPY);
    shownBeforeEndPaint = keltest::ReadWindow(m_hWnd).bgr;
  }
  void OnLButtonDown(UINT, CPoint point) override { clicks.push_back(point); }
};

// Builds a 24-bit top-down section (negative height) filled with one colour, stored in B, G, R
// order; the caller must DeleteObject it.
HBITMAP SolidSection(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  keltest::PixelView view = keltest::SectionPixels(section);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      view.At(x, y)[0] = b;
      view.At(x, y)[1] = g;
      view.At(x, y)[2] = r;
    }
  }
  return section;
}

bool IsBlack(const keltest::WindowImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

TEST(Window, SendMessageReachesTheObjectSynchronously) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Create("messages", 32, 24));
  ASSERT_NE(wnd.GetSafeHwnd(), nullptr);
  wnd.received.clear();
  EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_COMMAND, 42, 0), 0x1234);
  ASSERT_EQ(wnd.received.size(), 1u);  // delivered before SendMessageA returned
  EXPECT_EQ(wnd.received[0].msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(wnd.received[0].wParam, 42u);

  HWND gone = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(gone));
  wnd.received.clear();
  // A destroyed handle, a null handle and a handle that was never issued all return 0 and reach no
  // object.
  EXPECT_EQ(SendMessageA(gone, WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(SendMessageA(nullptr, WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x7777), WM_COMMAND, 1, 0), 0);
  EXPECT_TRUE(wnd.received.empty());
}

TEST(Window, PaintShowsTheBlittedBlockWhenThePaintEnds) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Create("paint", 32, 24));
  wnd.source = SolidSection(8, 8, 0x30, 0x60, 0x90);
  wnd.ShowWindow(SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), wnd.m_hWnd);
  KelPumpMessages();
  EXPECT_EQ(wnd.paints, 1);
  KelPumpMessages();
  // The first paint validated the window, so pumping again must not paint until something
  // invalidates it.
  EXPECT_EQ(wnd.paints, 1);  // validated: no second paint until invalidated

  // The blitted block must not be visible until the paint ends.
  for (std::uint8_t byte : wnd.shownBeforeEndPaint) ASSERT_EQ(byte, 0);
  keltest::WindowImage shown = keltest::ReadWindow(wnd.m_hWnd);
  ASSERT_EQ(shown.width, 32);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The block covers x 10 to 13 and y 5 to 7.
      const bool inBlock = x >= 10 && x < 14 && y >= 5 && y < 8;
      if (inBlock) {
        EXPECT_EQ(shown.At(x, y)[0], 0x30);
        EXPECT_EQ(shown.At(x, y)[1], 0x60);
        EXPECT_EQ(shown.At(x, y)[2], 0x90);
      } else {
        EXPECT_TRUE(IsBlack(shown, x, y)) << x << "," << y;
      }
    }
  }
  wnd.Invalidate();
  wnd.UpdateWindow();
  // UpdateWindow paints the invalidated window before it returns, without pumping the loop.
  EXPECT_EQ(wnd.paints, 2);
  DeleteObject(wnd.source);
}

TEST(Window, ClientDcOutsideAPaintShowsAtOnce) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Create("client", 16, 16));
  HBITMAP section = SolidSection(16, 16, 1, 2, 3);
  {
    CClientDC client(&wnd);
    HDC mem = CreateCompatibleDC(client.GetSafeHdc());
    SelectObject(mem, section);
    // Drawn at (-4, -4), the 8 x 8 copy is clipped to the client's 4 x 4 corner from (0, 0) to (3,
    // 3).
    EXPECT_TRUE(BitBlt(client, -4, -4, 8, 8, mem, 0, 0, SRCCOPY));
    DeleteDC(mem);
  }
  keltest::WindowImage shown = keltest::ReadWindow(wnd.m_hWnd);
  // Byte 2 is red, which SolidSection set to 3.
  EXPECT_EQ(shown.At(3, 3)[2], 3);
  EXPECT_TRUE(IsBlack(shown, 4, 4));
  DeleteObject(section);
}

TEST(Window, LoopTurnsSdlEventsIntoMessages) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Create("events", 40, 30));
  wnd.ShowWindow(SW_SHOW);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  // The SDL window behind ours, found by its title.
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id); w != nullptr && SDL_GetWindowTitle(w) == std::string("events")) {
      press.button.windowID = id;
    }
  }
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  // These are client coordinates, so the click handler must receive exactly (7, 9).
  press.button.x = 7;
  press.button.y = 9;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  KelPumpMessages();
  ASSERT_EQ(wnd.clicks.size(), 1u);
  EXPECT_EQ(wnd.clicks[0].x, 7);
  EXPECT_EQ(wnd.clicks[0].y, 9);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = press.button.windowID;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  KelPumpMessages();
  EXPECT_EQ(wnd.m_hWnd, nullptr);  // WM_CLOSE's default destroys the window
  // KelRunMessageLoop is expected to return 0 at once because no window is left.
  EXPECT_EQ(KelRunMessageLoop(), 0);  // no window left: the loop returns at once
}

}  // namespace
