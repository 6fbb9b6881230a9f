/*
 * Lays out and draws UTF-8 text onto a pixel target through Pango and cairo. DrawText makes a
 * layout with grey antialiasing, and Configure gives it the font, underline or strikeout, the text
 * and, when the layout rectangle has a width and wrapping is on, a wrap width and alignment.
 * LayoutOrigin then places the layout in the rectangle, InkBox turns its extents into the pixel
 * box it may touch, and the text is rendered into a coverage canvas of that box and composited in
 * the style's colour. The box returned is what was drawn, empty when nothing was.
 */
#include "render_text_p.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace kelplat {
using namespace Gdiplus;

// Converts at 96 pixels per inch: 12 points give 16 pixels, 300 document units give 96; any other
// unit is taken as pixels already.
double EmSizeInPixels(double size, Unit unit) {
  switch (unit) {
    case UnitPoint: return size * 96.0 / 72.0;
    case UnitInch: return size * 96.0;
    case UnitDocument: return size * 96.0 / 300.0;
    case UnitMillimeter: return size * 96.0 / 25.4;
    default: return size;
  }
}

namespace {

PangoFontDescription* Describe(const TextStyle& style) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.family.c_str());
  pango_font_description_set_absolute_size(desc, style.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(desc, (style.fontStyle & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, (style.fontStyle & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

void SetDecorations(PangoLayout* layout, int fontStyle) {
  PangoAttrList* attrs = pango_attr_list_new();
  if (fontStyle & FontStyleUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (fontStyle & FontStyleStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

void Configure(PangoLayout* layout, const std::string& utf8, const TextStyle& style, const TextLayoutBox& box) {
  PangoFontDescription* desc = Describe(style);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  SetDecorations(layout, style.fontStyle);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  if (!box.hasRect || box.rect.Width <= 0) return;
  // Without wrapping there is no layout width; LayoutOrigin aligns the one line itself.
  if ((box.flags & StringFormatFlagsNoWrap) != 0) return;
  // Capped at a million pixels so that, times PANGO_SCALE (1024), it still fits an int.
  pango_layout_set_width(layout, static_cast<int>(std::min(1e6f, box.rect.Width) * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // Alignment is set only here, where there is a layout width to align within.
  const PangoAlignment align = box.align == StringAlignmentCenter ? PANGO_ALIGN_CENTER
                               : box.align == StringAlignmentFar  ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, align);
}

// Where the layout's top-left corner goes, in pixel-grid coordinates.
void LayoutOrigin(PangoLayout* layout, const TextLayoutBox& box, double* x, double* y) {
  *x = box.rect.X;
  *y = box.rect.Y;
  if (!box.hasRect) return;
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // The fraction of the spare room put before the text: near 0, centre 0.5, far 1.
  auto share = [](StringAlignment align) { return align == StringAlignmentCenter ? 0.5 : align == StringAlignmentFar ? 1.0 : 0.0; };
  if ((box.flags & StringFormatFlagsNoWrap) != 0 && box.rect.Width > 0) {
    *x += (box.rect.Width - double(logical.width) / PANGO_SCALE) * share(box.align);
  }
  // Rect height 100, text 20 high, centred: y moves down 40; text taller than the rect moves up by
  // half the excess.
  if (box.rect.Height > 0) *y += (box.rect.Height - double(logical.height) / PANGO_SCALE) * share(box.lineAlign);
}

PixelBox InkBox(const PixelTarget& target, PangoLayout* layout, const TextLayoutBox& box, double x, double y) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // The union of ink and logical extents, with a one-pixel margin so antialiased edges past either
  // are kept.
  const double left = x + std::min(ink.x, logical.x) - 1, top = y + std::min(ink.y, logical.y) - 1;
  const double right = x + std::max(ink.x + ink.width, logical.x + logical.width) + 1;
  const double bottom = y + std::max(ink.y + ink.height, logical.y + logical.height) + 1;
  PixelBox result = BoxOnTarget(target, left, top, right, bottom);
  // Clipped to the layout rectangle only when it has both width and height and NoClip is not set.
  const bool clip = box.hasRect && (box.flags & StringFormatFlagsNoClip) == 0 && box.rect.Width > 0 &&
                    box.rect.Height > 0;
  if (clip) {
    const PixelBox r = BoxOnTarget(target, box.rect.X, box.rect.Y, double(box.rect.X) + box.rect.Width,
                                   double(box.rect.Y) + box.rect.Height);
    result = {std::max(result.x0, r.x0), std::max(result.y0, r.y0), std::min(result.x1, r.x1),
              std::min(result.y1, r.y1)};
  }
  return result;
}

}  // namespace

PixelBox DrawText(const PixelTarget& target, const std::string& utf8, const TextStyle& style,
                  const TextLayoutBox& layoutBox) {
  // Empty text, no family, or a size that is not positive (NaN included) draws nothing and returns
  // an empty box.
  if (utf8.empty() || style.family.empty() || !(style.pixelSize > 0)) return PixelBox();
  PangoFontMap* fontMap = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(fontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoLayout* layout = pango_layout_new(context);
  Configure(layout, utf8, style, layoutBox);
  double x = 0, y = 0;
  LayoutOrigin(layout, layoutBox, &x, &y);
  const PixelBox box = InkBox(target, layout, layoutBox, x, y);
  PixelBox drawn;
  if (!box.Empty()) {
    // The coverage canvas shifts by half a pixel for shapes; text keeps the pixel grid.
    CoverageCanvas canvas(box, CAIRO_ANTIALIAS_GRAY);
    if (canvas.Ok()) {
      cairo_t* cr = canvas.Context();
      cairo_translate(cr, -0.5, -0.5);
      cairo_move_to(cr, x, y);
      pango_cairo_show_layout(cr, layout);
      canvas.CompositeColor(target, style.color);
      // Only a canvas that worked reports its box, so a failed canvas reports nothing drawn.
      drawn = box;
    }
  }
  g_object_unref(layout);
  g_object_unref(context);
  return drawn;
}

}  // namespace kelplat
