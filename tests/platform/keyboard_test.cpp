// Key messages from SDL key and text events (offscreen driver, events pushed as a desktop
// sends them): virtual keys, scan codes and lParam bits, the WM_SYS* forms under Alt,
// WM_CHAR in UTF-16 units, and GetKeyState as of the message being handled.
#include <gtest/gtest.h>

#include "platform/input_recorder.h"

namespace {

using keltest::PushKey;
using keltest::PushText;

// Creation and showing are pumped first and `received` cleared, so each test sees only the
// messages from its own events.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wnd.Create("keys", 64, 48));
    wnd.ShowWindow(SW_SHOW);
    KelPumpMessages();
    wnd.received.clear();
  }
  void Pump() { KelPumpMessages(); }

  keltest::InputRecorder wnd;
};

// `scan` is expected in lParam bits 16 to 23 and `extended` sets bit 24; `vk` is the expected
// wParam.
struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  UINT vk;
  UINT scan;
  bool extended;
};

TEST_F(KeyboardTest, KeysArriveWithVirtualKeyScanCodeAndReleaseBits) {
  // The virtual key follows the key's symbol, the scan code the physical key: Q typing 'a' gives
  // 'A' with Q's scan code 0x10. Keypad 4 gives VK_NUMPAD4 only with Num Lock, else VK_LEFT;
  // arrows, Delete, keypad Enter and right Control set the extended bit.
  const KeyCase cases[] = {
      {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, VK_LEFT, 0x4B, true},
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, VK_RETURN, 0x1C, false},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, VK_RETURN, 0x1C, true},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE, 0x01, false},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, VK_SPACE, 0x39, false},
      {"letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 'A', 0x1E, false},
      {"letter on another layout", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 'A', 0x10, false},
      {"digit", SDL_SCANCODE_7, SDLK_7, KMOD_NONE, '7', 0x08, false},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, VK_F1, 0x3B, false},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, VK_F12, 0x58, false},
      {"right control", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE, VK_CONTROL, 0x1D, true},
      {"left shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, VK_SHIFT, 0x2A, false},
      {"keypad 4, Num Lock on", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, VK_NUMPAD4, 0x4B, false},
      {"keypad 4, Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, VK_LEFT, 0x4B, false},
      {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, VK_OEM_1, 0x27, false},
      {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, VK_DELETE, 0x53, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    wnd.received.clear();
    PushKey(wnd.SdlId(), true, c.scancode, c.sym, c.mod);
    PushKey(wnd.SdlId(), false, c.scancode, c.sym, c.mod);
    Pump();
    const auto keys = wnd.Only({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    // lParam for the press: repeat count 1 in the low word, scan code in bits 16 to 23, extended
    // flag in bit 24; left arrow gives 0x014B0001.
    const LPARAM ext = c.extended ? (1 << 24) : 0;
    EXPECT_EQ(keys[0].msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(keys[0].wParam, c.vk);
    EXPECT_EQ(keys[0].lParam, static_cast<LPARAM>(1 | (c.scan << 16) | ext));
    EXPECT_EQ(keys[1].msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(keys[1].wParam, c.vk);
    // The release adds bit 30 (previously down) and bit 31 (released); the comparison is on DWORD
    // because bit 31 makes a 32-bit lParam negative.
    EXPECT_EQ(static_cast<DWORD>(keys[1].lParam), static_cast<DWORD>(1 | (c.scan << 16) | ext | (3u << 30)));
  }
}

// Shift down, arrow down, arrow repeat, arrow up and Shift up give five handler calls; index 1 is
// the first arrow press.
TEST_F(KeyboardTest, AutoRepeatSetsThePreviousStateAndKeyStateFollowsTheMessages) {
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT, true);
  Pump();
  // GetKeyState reflects the last message handled: negative means down, and left and right Shift
  // are kept apart.
  EXPECT_LT(GetKeyState(VK_RIGHT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_RSHIFT), 0);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  Pump();
  ASSERT_EQ(wnd.calls.size(), 5u);
  // OnKeyDown(nChar, nRepCnt, nFlags): flags are the high word of lParam.
  EXPECT_EQ(wnd.calls[1].name, "KeyDown");
  EXPECT_EQ(wnd.calls[1].a, static_cast<UINT>(VK_RIGHT));
  EXPECT_EQ(wnd.calls[1].b, 1u);
  // nFlags is the high word of lParam: scan code 0x4D plus KF_EXTENDED. The repeat adds KF_REPEAT;
  // the release keeps KF_REPEAT, since the key was down before, and adds KF_UP.
  EXPECT_EQ(wnd.calls[1].c, static_cast<UINT>(0x4D | KF_EXTENDED));
  EXPECT_EQ(wnd.calls[2].c, static_cast<UINT>(0x4D | KF_EXTENDED | KF_REPEAT));
  EXPECT_EQ(wnd.calls[3].c, static_cast<UINT>(0x4D | KF_EXTENDED | KF_REPEAT | KF_UP));
  // Shift was down while the arrow's messages were handled, and its own press already shows it.
  ASSERT_EQ(wnd.shiftStateOnKeyDown.size(), 3u);
  // The three key downs are Shift's own press, the arrow and its repeat; each one sees Shift down.
  for (SHORT state : wnd.shiftStateOnKeyDown) EXPECT_LT(state, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_RIGHT), 0);
}

// X under Alt and F10 alone become WM_SYSKEY messages; X pressed again after Alt is released is a
// plain WM_KEYDOWN.
TEST_F(KeyboardTest, AltCombinationsAndF10AreSystemKeys) {
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_LALT, SDLK_LALT);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_LALT, SDLK_LALT);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_F10, SDLK_F10);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_X, SDLK_x);
  Pump();
  const auto keys = wnd.Only({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
  ASSERT_EQ(keys.size(), 6u);
  const UINT expected[][2] = {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSKEYUP, 'X'},
                              {WM_SYSKEYUP, VK_MENU},   {WM_SYSKEYDOWN, VK_F10}, {WM_KEYDOWN, 'X'}};
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].msg, expected[i][0]);
    EXPECT_EQ(keys[i].wParam, expected[i][1]);
    // Bit 29 is the Alt context flag: it is set for the first four messages, Alt's own release
    // included, and clear for F10 and the plain X.
    const bool altContext = i < 4;
    EXPECT_EQ((static_cast<DWORD>(keys[i].lParam) >> 29) & 1u, altContext ? 1u : 0u);
  }
  // Releases F10 and X, so no key is left down when the test ends.
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_F10, SDLK_F10);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_X, SDLK_x);
  Pump();
}

TEST_F(KeyboardTest, TypedTextArrivesAsUtf16UnitsWithItsKeysFlags) {
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_A, SDLK_a);
  // The text event falls between the A key's press and release, and its characters carry that
  // key's scan code.
  PushText(wnd.SdlId(), "a\xC3\xA9\xF0\x9F\x98\x80");  // a, e acute, a face beyond U+FFFF
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_A, SDLK_a);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_RETURN, SDLK_RETURN);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_RETURN, SDLK_RETURN);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_LCTRL, SDLK_LCTRL);
  PushKey(wnd.SdlId(), true, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  PushKey(wnd.SdlId(), false, SDL_SCANCODE_LCTRL, SDLK_LCTRL);
  Pump();
  const auto chars = wnd.Only({WM_CHAR});
  // é is the single unit 0xE9, the face beyond U+FFFF is the surrogate pair 0xD83D 0xDE00, Return
  // gives '\r' and Ctrl+C gives control character 3.
  const WPARAM expected[] = {'a', 0xE9, 0xD83D, 0xDE00, '\r', 3};
  ASSERT_EQ(chars.size(), std::size(expected));
  for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].wParam, expected[i]) << i;
  // A character's lParam borrows the scan code of the key that produced it: 0x1E for A, 0x1C for
  // Return.
  EXPECT_EQ(chars[0].lParam, static_cast<LPARAM>(1 | (0x1E << 16)));
  EXPECT_EQ(chars[4].lParam, static_cast<LPARAM>(1 | (0x1C << 16)));
}

// Window id 0 in PushKey: the key messages go to whichever window has the focus, not to an id in
// the event.
TEST_F(KeyboardTest, KeysGoToTheFocusedWindow) {
  keltest::InputRecorder other;
  ASSERT_TRUE(other.Create("other", 32, 32));
  other.ShowWindow(SW_SHOW);  // showing activates it and gives it the keys
  EXPECT_EQ(GetFocus(), other.GetSafeHwnd());
  EXPECT_EQ(other.Only({WM_SETFOCUS}).size(), 1u);
  EXPECT_EQ(wnd.Only({WM_KILLFOCUS}).size(), 1u);
  PushKey(0, true, SDL_SCANCODE_B, SDLK_b);
  Pump();
  EXPECT_EQ(other.Only({WM_KEYDOWN}).size(), 1u);
  EXPECT_EQ(wnd.Only({WM_KEYDOWN}).size(), 0u);
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(wnd.GetSafeHwnd()), other.GetSafeHwnd());
  PushKey(0, false, SDL_SCANCODE_B, SDLK_b);
  Pump();
  EXPECT_EQ(wnd.Only({WM_KEYUP}).size(), 1u);
  other.DestroyWindow();
}

}  // namespace
