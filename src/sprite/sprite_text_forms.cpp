// The text forms of CKelSprite::Init and CKelGraphics::AddSprite for const narrow text, wide text
// and const colours. The original forms take `char*` and `Gdiplus::Color&` but only read them, so
// the const narrow forms pass their arguments on unchanged; wide text is converted to the host's
// narrow text (CP_ACP) first, so that a sprite keeps one narrow copy of its text whatever form
// set it (the text size estimate and the same-text test read that copy).
#include <string>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/platform/winnls.h>

namespace {

// A null text stays null: the narrow forms take it as the empty text.
const char* Narrow(const wchar_t* text, std::string& storage) {
  if (text == nullptr) return nullptr;
  const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return "";
  storage.assign(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, &storage[0], needed, nullptr, nullptr) != needed) return "";
  return storage.c_str();
}

char* Writable(const char* text) { return const_cast<char*>(text); }
Gdiplus::Color& Writable(const Gdiplus::Color& color) { return const_cast<Gdiplus::Color&>(color); }

}  // namespace

void CKelSprite::Init(CKelFont* textFont, const char* text, const Gdiplus::Color& textColor,
                      Gdiplus::StringAlignment alignment) {
  Init(textFont, Writable(text), Writable(textColor), alignment);
}

void CKelSprite::Init(CKelFont* textFont, const wchar_t* text, const Gdiplus::Color& textColor,
                      Gdiplus::StringAlignment alignment) {
  std::string storage;
  Init(textFont, Writable(Narrow(text, storage)), Writable(textColor), alignment);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, int x, int y, int w, int h, const char* text,
                             const Gdiplus::Color& color, Gdiplus::StringAlignment alignment) {
  AddSprite(sprite, x, y, w, h, Writable(text), Writable(color), alignment);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, int x, int y, int w, int h, const wchar_t* text,
                             const Gdiplus::Color& color, Gdiplus::StringAlignment alignment) {
  std::string storage;
  AddSprite(sprite, x, y, w, h, Writable(Narrow(text, storage)), Writable(color), alignment);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int w, int h, const char* text,
                             const Gdiplus::Color& color, const Gdiplus::Color& shadowColor,
                             Gdiplus::StringAlignment alignment) {
  AddSprite(sprite, shadow, x, y, w, h, Writable(text), Writable(color), Writable(shadowColor), alignment);
}

void CKelGraphics::AddSprite(CKelSprite* sprite, CKelSprite* shadow, int x, int y, int w, int h,
                             const wchar_t* text, const Gdiplus::Color& color, const Gdiplus::Color& shadowColor,
                             Gdiplus::StringAlignment alignment) {
  std::string storage;
  AddSprite(sprite, shadow, x, y, w, h, Writable(Narrow(text, storage)), Writable(color), Writable(shadowColor),
            alignment);
}
