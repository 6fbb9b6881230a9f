// Keyboard messages: SDL key and text events become the platform's key messages for the
// window with the focus, and the key state that GetKeyState reports.
//
// lParam of a key message, as the platform lays it out:
//   bits 0-15 repeat count (1: SDL reports each auto-repeat on its own)
//   bits 16-23 scan code, bit 24 extended key, bit 29 Alt held (WM_SYS* only),
//   bit 30 the key was down before, bit 31 the key is being released.
// Alt held without Ctrl (and F10) makes the WM_SYS* forms, as on the platform.
#include <array>
#include <cstdint>

#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/virtual_keys_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggled = 0x01;

struct KeyboardState {
  std::array<std::uint8_t, 256> keys{};
  HWND focus = nullptr;
  LPARAM lastKeyDown = 1;  // the lParam that typed text borrows from its key
};

KeyboardState& keyboard() {
  static KeyboardState* instance = new KeyboardState();  // lives to the end of the process
  return *instance;
}

// The left and right keys behind a generic one, found by the scan code's extended bit.
int SidedKey(unsigned vk, bool extended, unsigned scan) {
  switch (vk) {
    case VK_SHIFT: return scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return 0;
  }
}

void UpdateGenericKey(int generic, int left, int right) {
  SetKeyDown(generic, IsKeyDown(left) || IsKeyDown(right));
}

void RecordKey(const KeyCode& code, bool down) {
  if (const int sided = SidedKey(code.vk, code.extended, code.scan)) {
    SetKeyDown(sided, down);
    UpdateGenericKey(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    UpdateGenericKey(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    UpdateGenericKey(VK_MENU, VK_LMENU, VK_RMENU);
  } else {
    SetKeyDown(static_cast<int>(code.vk), down);
  }
}

HWND KeyTarget(Uint32 sdlWindowId) {
  if (HWND focus = GetFocus()) return focus;
  if (HWND window = FindWindowBySdlId(sdlWindowId)) return window;
  return GetActiveWindow();
}

LPARAM KeyLParam(const KeyCode& code, bool altContext, bool wasDown, bool releasing) {
  DWORD bits = 1u | ((code.scan & 0xFFu) << 16);
  if (code.extended) bits |= 1u << 24;
  if (altContext) bits |= 1u << 29;
  if (wasDown) bits |= 1u << 30;
  if (releasing) bits |= 1u << 31;
  return static_cast<LPARAM>(bits);
}

// The characters the platform types for keys that SDL gives no text for.
unsigned ControlCharacter(unsigned vk) {
  switch (vk) {
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    default: break;
  }
  // Ctrl with a letter types the control characters 1 to 26.
  if (vk >= 'A' && vk <= 'Z' && IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) return vk - 'A' + 1;
  return 0;
}

bool SystemKeyContext() { return IsKeyDown(VK_MENU) && !IsKeyDown(VK_CONTROL); }

void SendCharacter(HWND target, unsigned unit, LPARAM lParam, bool system) {
  DeliverTypedCharacter(target, system ? WM_SYSCHAR : WM_CHAR, unit, lParam);
}

// One code point as one UTF-16 unit, or as two surrogates beyond U+FFFF.
void SendCodePoint(HWND target, std::uint32_t cp, LPARAM lParam, bool system) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    SendCharacter(target, 0xD800 + (cp >> 10), lParam, system);
    SendCharacter(target, 0xDC00 + (cp & 0x3FF), lParam, system);
  } else {
    SendCharacter(target, cp, lParam, system);
  }
}

// Decodes one UTF-8 sequence; malformed bytes give U+FFFD and move on by one byte.
std::uint32_t NextCodePoint(const unsigned char*& p) {
  const unsigned char lead = *p++;
  int extra = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  const unsigned char* start = p;
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  p = start + extra;
  const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

void SetKeyDown(int vk, bool down) {
  if (vk <= 0 || vk > 0xFF) return;
  std::uint8_t& state = keyboard().keys[static_cast<std::size_t>(vk)];
  // Every key toggles on a press, as on the platform; Caps Lock is where it shows.
  if (down && (state & kDown) == 0) state ^= kToggled;
  state = static_cast<std::uint8_t>(down ? (state | kDown) : (state & ~kDown));
}

bool IsKeyDown(int vk) {
  return vk > 0 && vk <= 0xFF && (keyboard().keys[static_cast<std::size_t>(vk)] & kDown) != 0;
}

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (IsKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

void DispatchKeyEvent(const SDL_KeyboardEvent& e) {
  const KeyCode code = TranslateKey(e.keysym);
  if (code.vk == 0) return;
  const bool down = e.type == SDL_KEYDOWN;
  const bool wasDown = IsKeyDown(static_cast<int>(code.vk)) || e.repeat != 0;
  // Alt's own release still counts as an Alt combination (WM_SYSKEYUP), as on the platform.
  const bool altBefore = SystemKeyContext();
  RecordKey(code, down);
  const bool alt = down ? SystemKeyContext() : altBefore;
  const bool system = alt || code.vk == VK_F10;
  const LPARAM lParam = KeyLParam(code, alt, down ? wasDown : true, !down);
  HWND target = KeyTarget(e.windowID);
  if (target == nullptr) return;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  DeliverInput(target, message, code.vk, lParam);
  if (!down) return;
  keyboard().lastKeyDown = lParam;
  if (const unsigned character = ControlCharacter(code.vk)) {
    if (IsWindow(target)) SendCharacter(target, character, lParam, alt);
  }
}

// Text typed with the left Alt is WM_SYSCHAR (a menu key); with the right Alt it is AltGr
// on most layouts other than US English and the text is ordinary (the platform sees Ctrl+Alt
// there), so it stays WM_CHAR.
void DispatchTextEvent(const SDL_TextInputEvent& e) {
  HWND target = KeyTarget(e.windowID);
  const bool system = IsKeyDown(VK_LMENU) && !IsKeyDown(VK_CONTROL);
  const auto* p = reinterpret_cast<const unsigned char*>(e.text);
  const auto* end = p + SDL_strlen(e.text);
  while (p < end && target != nullptr && IsWindow(target)) {
    SendCodePoint(target, NextCodePoint(p), keyboard().lastKeyDown, system);
  }
}

void MoveFocus(HWND hwnd) {
  HWND old = GetFocus();
  if (old == hwnd) return;
  keyboard().focus = hwnd;
  if (old != nullptr) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd != nullptr && GetFocus() == hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void ForgetKeyboardFocus(HWND hwnd) {
  if (keyboard().focus == hwnd) keyboard().focus = nullptr;
}

}  // namespace kelplat

// The lock keys' toggles come from the desktop, which knew them before our windows did.
SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey <= 0 || nVirtKey > 0xFF) return 0;
  std::uint8_t state = kelplat::keyboard().keys[static_cast<std::size_t>(nVirtKey)];
  SDL_Keymod lock = KMOD_NONE;
  if (nVirtKey == VK_CAPITAL) lock = KMOD_CAPS;
  if (nVirtKey == VK_NUMLOCK) lock = KMOD_NUM;
  if (nVirtKey == VK_SCROLL) lock = KMOD_SCROLL;
  if (lock != KMOD_NONE && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    state = static_cast<std::uint8_t>((state & ~kelplat::kToggled) | ((SDL_GetModState() & lock) != 0 ? 1 : 0));
  }
  return static_cast<SHORT>(((state & kelplat::kDown) != 0 ? 0xFF80 : 0) | (state & kelplat::kToggled));
}

// The keyboard and buttons as SDL sees them now, which may run ahead of the messages handled.
SHORT GetAsyncKeyState(int vKey) {
  if (vKey <= 0 || vKey > 0xFF || SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
  bool down = false;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (vKey == VK_LBUTTON) down = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  else if (vKey == VK_RBUTTON) down = (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
  else if (vKey == VK_MBUTTON) down = (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0;
  else {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count && !down; ++sc) {
      if (keys[sc] == 0) continue;
      SDL_Keysym key{};
      key.scancode = static_cast<SDL_Scancode>(sc);
      key.sym = SDL_GetKeyFromScancode(key.scancode);
      key.mod = SDL_GetModState();
      const kelplat::KeyCode code = kelplat::TranslateKey(key);
      const int sided = kelplat::SidedKey(code.vk, code.extended, code.scan);
      down = static_cast<int>(code.vk) == vKey || (sided != 0 && sided == vKey);
    }
  }
  return static_cast<SHORT>(down ? 0x8000 : 0);
}

HWND GetFocus() {
  HWND focus = kelplat::keyboard().focus;
  return kelplat::FindWindow(focus) != nullptr ? focus : nullptr;
}

HWND SetFocus(HWND hWnd) {
  HWND old = GetFocus();
  kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (hWnd != nullptr && window == nullptr) return nullptr;
  if (window != nullptr) SDL_SetWindowInputFocus(window->sdl);
  kelplat::MoveFocus(hWnd);
  return old;
}
