// CKelSprite as a text sprite: Init from a font and narrow text, and the text conversion.
#include <algorithm>
#include <cstring>
#include <vector>

#include <kelimage/CKelSprite.h>
#include <kelimage/platform/winnls.h>

#include "sprite/sprite_record_p.h"
#include "surface/diagnostics_p.h"

namespace {

Gdiplus::SolidBrush* NewTextBrush(const Gdiplus::Color& color) {
  return kel::MakeLogged([&color] { return new Gdiplus::SolidBrush(color); },
                         [](Gdiplus::Status status) { kel::LogIfNotStarted("SolidBrush", status); });
}

}  // namespace

// Converts `text` (terminating zero included) into the wide buffer. A text that needs more wide
// characters than the buffer holds is cut to its first kStringCapacity - 1 characters and
// terminated; whole characters are kept, never half a byte sequence nor half a surrogate pair.
void CKelSprite::SetText(const char* text) {
  wchar_t* const buffer = TextBuffer();
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (needed > 0 && needed <= kStringCapacity) {
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, needed) == 0) buffer[0] = 0;
    return;
  }
  buffer[0] = 0;
  if (needed <= 0) return;
  std::vector<wchar_t> whole(static_cast<std::size_t>(needed));
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, whole.data(), needed) == 0) return;
  // Where wide characters are 16-bit (Windows), a character beyond U+FFFF is a surrogate pair:
  // the cut keeps both halves or neither. 32-bit wide characters are whole characters already.
  std::ptrdiff_t keep = kStringCapacity - 1;
  if (sizeof(wchar_t) == 2 && (static_cast<unsigned>(whole[keep - 1]) & 0xFC00u) == 0xD800u) --keep;
  std::copy(whole.begin(), whole.begin() + keep, buffer);
  buffer[keep] = 0;
}

// The same font and text again: the placement stays, and the brush is remade only for another
// colour, but the colour and the alignment asked for are taken.
void CKelSprite::KeepTextRestyled(Gdiplus::Color& textColor, Gdiplus::StringAlignment alignment) {
  const bool recolored = solidBrush == nullptr || brushArgb != textColor.GetValue();
  if (!recolored && stringAlignment == alignment) return;
  if (recolored) {
    delete solidBrush;
    brushArgb = textColor.GetValue();
    solidBrush = NewTextBrush(textColor);
  }
  stringAlignment = alignment;
  kel::SpriteRecord::LookChanged(this);
}

void CKelSprite::Init(CKelFont* textFont, char* text, Gdiplus::Color& textColor, Gdiplus::StringAlignment alignment) {
  // A null text is taken as the empty text rather than read.
  const char* narrow = text != nullptr ? text : "";
  if (textFont == font && stringA == narrow) {
    if (font != nullptr) KeepTextRestyled(textColor, alignment);
    return;
  }
  BecomeResource();
  font = textFont;
  brushArgb = textColor.GetValue();
  solidBrush = NewTextBrush(textColor);
  stringAlignment = alignment;
  SetText(narrow);
  stringA = narrow;
  alpha = 255;
  SetNewRect(0, 0, 0, 0, 0, 0);
}
