// MessageBoxA / MessageBoxW: SDL's modal dialog where a display exists; otherwise the caption
// and text go to standard error and the default button answers. Under X11 SDL draws the dialog
// itself with the server's core fonts, asking for a 12-point medium upright one: a server
// with none (Xvfb without the core font packages offers only "fixed") shows no dialog, and
// SDL's reason is lost in the child process that draws it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <kelimage/platform/keldiag.h>
#include <kelimage/platform/winuser.h>

#include "gdiplus/wide_text_p.h"
#include "window/window_table_p.h"

namespace {

struct Button {
  int id;
  const char* text;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};
    default: return {{IDOK, "OK"}};
  }
}

int DefaultButton(UINT type, const std::vector<Button>& buttons) {
  const std::size_t index = ((type & MB_DEFMASK) >> 8);
  return buttons[index < buttons.size() ? index : 0].id;
}

// Closing the dialog without a button: Cancel where there is one, as Escape does on the
// platform; a lone OK answers OK.
int ClosedAnswer(const std::vector<Button>& buttons) {
  for (const Button& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return buttons.size() == 1 ? buttons[0].id : DefaultButton(0, buttons);
}

Uint32 IconFlags(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// A real display: SDL's video runs on a desktop driver, not the offscreen or dummy one.
bool HaveDisplay() {
  if (!kelplat::EnsureVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int Show(HWND hWnd, const std::string& text, const std::string& caption, UINT type) {
  const std::vector<Button> buttons = ButtonsOf(type);
  const int defaultId = DefaultButton(type, buttons);
  if (HaveDisplay()) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& b : buttons) {
      Uint32 flags = b.id == defaultId ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
      if (b.id == IDCANCEL) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      data.push_back(SDL_MessageBoxButtonData{flags, b.id, b.text});
    }
    const kelplat::WindowRecord* owner = kelplat::FindWindow(hWnd);
    const SDL_MessageBoxData box{IconFlags(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 owner != nullptr ? owner->sdl : nullptr,
                                 caption.c_str(),
                                 text.c_str(),
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed >= 0 ? pressed : ClosedAnswer(buttons);
    KelLog("message box '%s' not shown on the %s display (SDL: %s); under X11 the dialog needs core X fonts "
           "(Debian: xfonts-base)",
           caption.c_str(), SDL_GetCurrentVideoDriver(), SDL_GetError());
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return defaultId;
}

}  // namespace

// A null caption is "Error", as on the platform.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  return Show(hWnd, lpText != nullptr ? lpText : "", lpCaption != nullptr ? lpCaption : "Error", uType);
}

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  return Show(hWnd, kelplat::WideToUtf8(lpText != nullptr ? lpText : L""), lpCaption != nullptr ? kelplat::WideToUtf8(lpCaption) : "Error", uType);
}
