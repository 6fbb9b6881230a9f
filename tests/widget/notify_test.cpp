// CKelButton's notification: exactly one WM_COMMAND (commandId, 0) to a real window, sent
// synchronously after the button is back to normal, and survivable by the button itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <kelimage/CKelButton.h>
#include <kelimage/platform/afxwin.h>

#include "button_fixture.h"

namespace {

// Records each WM_COMMAND pair it receives, in order, then runs handler, so a test can watch or
// disturb the button while the notification is being delivered.
class CommandWindow : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> received;
  std::function<void()> handler;

 protected:
  // The pair is stored before handler runs, so the record survives a handler that reinitialises or
  // destroys the button; returning TRUE marks the command handled.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    received.emplace_back(wParam, lParam);
    if (handler) handler();
    return TRUE;
  }
};

class ButtonNotification : public widgettest::ButtonPictures {
 protected:
  void SetUp() override {
    ButtonPictures::SetUp();
    ASSERT_TRUE(window.Create("button notification", 64, 64));
  }
  CommandWindow window;
};

TEST_F(ButtonNotification, OneCommandPerClickAfterTheStateIsNormal) {
  CKelButton button;
  button.Init(&window, 4242, 10, 20, &strip4, 4);
  int lookDuringHandler = -1;
  // LookOf is read inside the handler, and the later check that it is 0 shows the button was
  // already back to normal when WM_COMMAND went out.
  window.handler = [&] { lookDuringHandler = LookOf(button); };
  EXPECT_EQ(button.OnMouseMove(15, 25), 1);
  EXPECT_EQ(button.OnMouseDown(15, 25), 1);
  EXPECT_TRUE(window.received.empty());
  EXPECT_EQ(button.OnMouseUp(15, 25), 1);
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0], std::make_pair(WPARAM{4242}, LPARAM{0}));
  EXPECT_EQ(lookDuringHandler, 0);
  EXPECT_EQ(button.OnMouseUp(15, 25), 0);  // a second release is no click
  EXPECT_EQ(window.received.size(), 1u);
}

TEST_F(ButtonNotification, HandlerMayReinitialiseTheButton) {
  CKelButton button;
  button.Init(&window, 1, 10, 20, &strip4, 4);
  // The handler reinitialises with id 2 at (100, 100); the next click at (101, 101) falls inside
  // the new place and sends 2, so the new Init holds after the first click returns.
  window.handler = [&] { button.Init(&window, 2, 100, 100, &normal, &hover, &pressed, nullptr); };
  button.OnMouseDown(15, 25);
  EXPECT_EQ(button.OnMouseUp(15, 25), 1);
  EXPECT_EQ(button.GetX(), 100);
  EXPECT_EQ(button.GetSprite()->GetTga(), &normal);
  button.OnMouseDown(101, 101);
  button.OnMouseUp(101, 101);
  ASSERT_EQ(window.received.size(), 2u);
  EXPECT_EQ(window.received[1].first, WPARAM{2});
}

TEST_F(ButtonNotification, HandlerMayDestroyTheButton) {
  auto button = std::make_unique<CKelButton>();
  button->Init(&window, 1, 10, 20, &strip4, 4);
  CKelButton* raw = button.get();
  // The button is freed while its own OnMouseUp is still running; raw only lets the test make that
  // call, which must still return 1.
  window.handler = [&] { button.reset(); };
  raw->OnMouseDown(15, 25);
  EXPECT_EQ(raw->OnMouseUp(15, 25), 1);
  EXPECT_EQ(button, nullptr);
}

TEST_F(ButtonNotification, NullOrDestroyedParentCompletesTheClickSilently) {
  CKelButton orphan;
  // With a null parent the click still counts and the look returns to 0, but nothing is sent.
  orphan.Init(nullptr, 1, 10, 20, &strip4, 4);
  orphan.OnMouseDown(15, 25);
  EXPECT_EQ(orphan.OnMouseUp(15, 25), 1);
  EXPECT_EQ(LookOf(orphan), 0);

  CKelButton button;
  button.Init(&window, 1, 10, 20, &strip4, 4);
  // The object lives on without a window, so received stays empty while the click still counts.
  window.DestroyWindow();
  button.OnMouseDown(15, 25);
  EXPECT_EQ(button.OnMouseUp(15, 25), 1);
  EXPECT_TRUE(window.received.empty());
}

}  // namespace
