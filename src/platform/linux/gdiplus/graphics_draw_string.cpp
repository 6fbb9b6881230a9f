// Graphics: text from a point (one line per line break, no wrapping) or in a layout
// rectangle (wrapped at its width, aligned, clipped to it), and its measure from the same
// layout.
#include <kelimage/platform/gdiplus.h>

#include <cmath>

#include "graphics_target_p.h"
#include "render_text_p.h"
#include "text_layout_p.h"
#include "wide_text_p.h"

namespace Gdiplus {
namespace {

// The font's part of the style (its family is the caller's: Graphics reads it).
Status FontStyleOf(const Font* font, kelplat::TextStyle* style) {
  // Only a font whose family resolved gets past this check. The em size is turned into pixels from
  // the font's size and unit.
  if (font == nullptr || !font->IsAvailable()) return InvalidParameter;
  style->pixelSize = kelplat::EmSizeInPixels(font->GetSize(), font->GetUnit());
  style->fontStyle = font->GetStyle();
  // An em beyond what the glyph rasteriser takes cannot be drawn; say so rather than let the
  // text backend fail (and complain) halfway.
  if (!kelplat::EmSizeIsDrawable(style->pixelSize)) return ValueOverflow;
  return Ok;
}

// Text can only be filled with a solid brush; a hatch brush gives NotImplemented. A null font or
// brush is caught first, so it reports InvalidParameter instead of NotImplemented.
Status TextStyleOf(const Font* font, const Brush* brush, kelplat::TextStyle* style) {
  if (font == nullptr || brush == nullptr || !font->IsAvailable()) return InvalidParameter;
  if (brush->GetType() != BrushTypeSolidColor) return NotImplemented;
  Color color;
  static_cast<const SolidBrush*>(brush)->GetColor(&color);
  style->color = color.GetValue();
  return FontStyleOf(font, style);
}

// A rectangle with zero width and height, as the point overloads pass, means no layout box: lines
// run from the point without wrapping. For example, RectF(10, 20, 0, 0) gives hasRect false, while
// RectF(0, 0, 100, 0) wraps at width 100. Without a StringFormat, the alignment and flags keep the
// TextLayoutBox defaults.
kelplat::TextLayoutBox LayoutOf(const RectF& layoutRect, const StringFormat* stringFormat) {
  kelplat::TextLayoutBox layout;
  layout.rect = layoutRect;
  layout.hasRect = layoutRect.Width > 0 || layoutRect.Height > 0;
  if (stringFormat != nullptr) {
    layout.align = stringFormat->GetAlignment();
    layout.lineAlign = stringFormat->GetLineAlignment();
    layout.flags = stringFormat->GetFormatFlags();
  }
  return layout;
}

// UTF-16 units of the first `bytes` bytes of UTF-8 text: one per character, two beyond U+FFFF.
INT Utf16Units(const std::string& utf8, int bytes) {
  // Each byte that is not a continuation byte (10xxxxxx) starts a character. A lead byte of 0xF0
  // or more starts a 4-byte sequence, which UTF-16 writes as a surrogate pair. For example, "aé"
  // followed by an emoji is 1 + 2 + 4 bytes; the lead bytes 0x61, 0xC3 and 0xF0 give 1 + 1 + 2 = 4
  // units.
  INT units = 0;
  for (int i = 0; i < bytes && i < static_cast<int>(utf8.size()); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

// The point form is the rectangle form with a zero-size rectangle and no StringFormat, so text is
// neither wrapped nor clipped to a box.
Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
  return DrawString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* stringFormat, const Brush* brush) {
  if (Usable() != Ok) return initStatus_;
  if (string == nullptr) return SetStatus(InvalidParameter);
  kelplat::TextStyle style;
  const Status styleStatus = TextStyleOf(font, brush, &style);
  if (styleStatus != Ok) return SetStatus(styleStatus);
  // TextStyleOf has already checked IsAvailable, so family_ here is the resolved, non-empty
  // family.
  style.family = font->family_;
  const kelplat::TextLayoutBox layout = LayoutOf(layoutRect, stringFormat);
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  scope.Drawn(kelplat::DrawText(scope.Target(), kelplat::WideToUtf8(string, length), style, layout));
  return Ok;
}

// Every layout coordinate must be finite, so NaN or infinity give InvalidParameter before the font
// is looked at. FontStyleOf is used instead of TextStyleOf, so no brush is needed and no colour is
// set.
Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const {
  if (Usable() != Ok) return initStatus_;
  if (string == nullptr || boundingBox == nullptr || !std::isfinite(layoutRect.X) || !std::isfinite(layoutRect.Y) ||
      !std::isfinite(layoutRect.Width) || !std::isfinite(layoutRect.Height)) {
    return SetStatus(InvalidParameter);
  }
  kelplat::TextStyle style;
  const Status styleStatus = FontStyleOf(font, &style);
  if (styleStatus != Ok) return SetStatus(styleStatus);
  style.family = font->family_;
  const std::string utf8 = kelplat::WideToUtf8(string, length);
  // Measuring uses the same LayoutOf as drawing, so the box follows the layout DrawString would
  // use. No TargetScope is opened, so neither the DC nor the clip is touched.
  const kelplat::TextMeasure measure = kelplat::MeasureText(utf8, style, LayoutOf(layoutRect, stringFormat));
  *boundingBox = measure.box;
  // measure.bytesShown counts UTF-8 bytes; it is converted back into the UTF-16 units the caller's
  // string is counted in.
  if (codepointsFitted != nullptr) *codepointsFitted = Utf16Units(utf8, measure.bytesShown);
  if (linesFilled != nullptr) *linesFilled = measure.linesShown;
  return Ok;
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                               const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted,
                               INT* linesFilled) const {
  // The size is checked first, because the inner call only ever sees a local box. The measurement
  // starts at 0, 0 and keeps only the width and height.
  if (size == nullptr) return SetStatus(InvalidParameter);
  RectF box;
  const Status status = MeasureString(string, length, font, RectF(0, 0, layoutRectSize.Width, layoutRectSize.Height),
                                      stringFormat, &box, codepointsFitted, linesFilled);
  if (status == Ok) *size = SizeF(box.Width, box.Height);
  return status;
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               const StringFormat* stringFormat, RectF* boundingBox) const {
  // The point forms pass a zero-size rectangle, so the measured text is laid out without wrapping.
  return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), stringFormat, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               RectF* boundingBox) const {
  return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               RectF* boundingBox) const {
  return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox);
}

}  // namespace Gdiplus
