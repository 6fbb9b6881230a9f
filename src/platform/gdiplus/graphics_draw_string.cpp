// Graphics: text from a point (one line per line break, no wrapping) or in a layout
// rectangle (wrapped at its width, aligned, clipped to it).
#include <kelimage/platform/gdiplus.h>

#include "graphics_target_p.h"
#include "render_text_p.h"
#include "text_layout_p.h"
#include "wide_text_p.h"

namespace Gdiplus {
namespace {

Status TextStyleOf(const Font* font, const Brush* brush, kelplat::TextStyle* style) {
  if (font == nullptr || brush == nullptr || !font->IsAvailable()) return InvalidParameter;
  if (brush->GetType() != BrushTypeSolidColor) return NotImplemented;
  Color color;
  static_cast<const SolidBrush*>(brush)->GetColor(&color);
  style->color = color.GetValue();
  style->pixelSize = kelplat::EmSizeInPixels(font->GetSize(), font->GetUnit());
  style->fontStyle = font->GetStyle();
  // An em beyond what the glyph rasteriser takes cannot be drawn; say so rather than let the
  // text backend fail (and complain) halfway.
  if (!kelplat::EmSizeIsDrawable(style->pixelSize)) return ValueOverflow;
  return Ok;
}

}  // namespace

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
  style.family = font->family_;
  kelplat::TextLayoutBox layout;
  layout.rect = layoutRect;
  layout.hasRect = layoutRect.Width > 0 || layoutRect.Height > 0;
  if (stringFormat != nullptr) {
    layout.align = stringFormat->GetAlignment();
    layout.lineAlign = stringFormat->GetLineAlignment();
    layout.flags = stringFormat->GetFormatFlags();
  }
  kelplat::TargetScope scope(hdc_, ClipRect());
  if (!scope.Ok()) return SetStatus(scope.Failure());
  scope.Drawn(kelplat::DrawText(scope.Target(), kelplat::WideToUtf8(string, length), style, layout));
  return Ok;
}

}  // namespace Gdiplus
