#pragma once
// Translation of SDL's keys into the platform's virtual-key codes and keyboard scan codes.
#include <SDL.h>

namespace kelplat {

struct KeyCode {
  unsigned vk = 0;        // VK_* or the upper-case character; 0: a key without a code
  unsigned scan = 0;      // the scan code of the key's first byte (set 1, as the platform reports it)
  bool extended = false;  // the key sends an 0xE0 prefix (right Ctrl and Alt, arrows, ...)
};

// The virtual key follows the keyboard layout for letters, digits and punctuation (the key
// that types 'a' is 'A' on any layout), the key's place for everything else. Keypad keys give
// VK_NUMPAD0... with Num Lock on and the navigation keys with it off.
KeyCode TranslateKey(const SDL_Keysym& key);

}  // namespace kelplat
