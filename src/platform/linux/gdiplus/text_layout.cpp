#include "text_layout_p.h"

#include <algorithm>
#include <cmath>

namespace kelplat {
using namespace Gdiplus;

namespace {

// A word longer than this many bytes has its shaping split into pieces (see SplitLongWords).
constexpr int kLongWordBytes = 256;
constexpr int kPieceChars = 64;

double Share(StringAlignment align) {
  return align == StringAlignmentCenter ? 0.5 : align == StringAlignmentFar ? 1.0 : 0.0;
}

PangoFontDescription* Describe(const TextStyle& style) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.family.c_str());
  pango_font_description_set_absolute_size(desc, style.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(desc, (style.fontStyle & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, (style.fontStyle & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

bool HasLongWord(const std::string& utf8) {
  int run = 0;
  for (char c : utf8) {
    run = (c == ' ' || c == '\n' || c == '\t') ? 0 : run + 1;
    if (run > kLongWordBytes) return true;
  }
  return false;
}

// Pango re-shapes the rest of a run for every line it breaks out of it, which makes wrapping
// one long word quadratic in its length. Runs without a break opportunity longer than
// kLongWordBytes are cut into pieces of kPieceChars characters (at grapheme boundaries) by a
// harmless attribute that alternates from piece to piece, so that each becomes its own
// shaping item. Only glyph pairs across a cut lose their kerning, inside words that long.
void SplitLongWords(const std::string& utf8, PangoAttrList* attrs) {
  if (!HasLongWord(utf8)) return;
  const int chars = static_cast<int>(g_utf8_strlen(utf8.c_str(), static_cast<gssize>(utf8.size())));
  std::vector<PangoLogAttr> logAttrs(static_cast<std::size_t>(chars) + 1);
  pango_get_log_attrs(utf8.c_str(), static_cast<int>(utf8.size()), -1, pango_language_get_default(), logAttrs.data(),
                      chars + 1);
  const char* text = utf8.c_str();
  const char* p = text;
  int sinceBreak = 0, sinceCut = 0, pieceStart = -1;
  bool mark = false;
  for (int i = 0; i < chars; ++i, p = g_utf8_next_char(p)) {
    if (logAttrs[i].is_line_break) sinceBreak = 0, sinceCut = 0;
    ++sinceBreak, ++sinceCut;
    if (sinceBreak > kPieceChars && sinceCut > kPieceChars && logAttrs[i].is_cursor_position) {
      const int here = static_cast<int>(p - text);
      if (mark && pieceStart >= 0) {
        PangoAttribute* attr = pango_attr_fallback_new(TRUE);
        attr->start_index = static_cast<guint>(pieceStart);
        attr->end_index = static_cast<guint>(here);
        pango_attr_list_insert(attrs, attr);
      }
      mark = !mark;
      pieceStart = here;
      sinceCut = 0;
    }
  }
}

PangoAttrList* Attributes(const std::string& utf8, int fontStyle) {
  PangoAttrList* attrs = pango_attr_list_new();
  // The platform never adds characters: a word broken across lines gets no hyphen.
  pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
  if (fontStyle & FontStyleUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (fontStyle & FontStyleStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  SplitLongWords(utf8, attrs);
  return attrs;
}

bool IsTrailingSpace(gunichar c) { return c == ' ' || c == '\t' || c == 0x3000 || c == '\n' || c == '\r'; }

// The horizontal extent, in pango units relative to the line's origin, of the line without
// its trailing spaces; empty (left == right) for a line of spaces only.
void SpanWithoutTrailingSpaces(PangoLayoutLine* line, const char* text, int* left, int* right) {
  const char* start = text + line->start_index;
  const char* end = start + line->length;
  while (end > start) {
    const char* prev = g_utf8_find_prev_char(start, end);
    if (prev == nullptr || !IsTrailingSpace(g_utf8_get_char(prev))) break;
    end = prev;
  }
  *left = *right = 0;
  if (end == start) return;
  int* ranges = nullptr;
  int count = 0;
  pango_layout_line_get_x_ranges(line, line->start_index, static_cast<int>(end - text), &ranges, &count);
  if (count > 0) {
    *left = ranges[0], *right = ranges[1];
    for (int i = 1; i < count; ++i) *left = std::min(*left, ranges[2 * i]), *right = std::max(*right, ranges[2 * i + 1]);
  }
  g_free(ranges);
}

// The font's line spacing in pixels: (ascent + descent + line gap) / em, times the em, read
// from the font's tables (the context's metrics would also shape a sample text for an average
// width nobody needs here).
double LineSpacing(PangoContext* context, const PangoFontDescription* desc, double em) {
  double spacing = 1.15 * em;
  PangoFont* font = pango_context_load_font(context, desc);
  if (font == nullptr) return spacing;
  hb_font_t* hb = pango_font_get_hb_font(font);
  hb_font_extents_t extents;
  int scaleX = 0, scaleY = 0;
  if (hb != nullptr) hb_font_get_scale(hb, &scaleX, &scaleY);
  if (hb != nullptr && scaleY > 0 && hb_font_get_h_extents(hb, &extents)) {
    const double units = double(extents.ascender) - extents.descender + extents.line_gap;
    if (units > 0) spacing = units / scaleY * em;
  }
  g_object_unref(font);
  return spacing;
}

}  // namespace

bool EmSizeIsDrawable(double pixelSize) { return pixelSize > 0 && pixelSize <= kLargestEmPixels; }

TextLayout::TextLayout(const std::string& utf8, const TextStyle& style, const TextLayoutBox& box) {
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Fractional advances and metrics, as the platform lays text out.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  const bool rightToLeft = (box.flags & StringFormatFlagsDirectionRightToLeft) != 0;
  pango_context_set_base_dir(context_, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  layout_ = pango_layout_new(context_);
  Configure(utf8, style, box);
  PlaceLines(style, box);
}

TextLayout::~TextLayout() {
  if (layout_ != nullptr) g_object_unref(layout_);
  if (context_ != nullptr) g_object_unref(context_);
}

void TextLayout::Configure(const std::string& utf8, const TextStyle& style, const TextLayoutBox& box) {
  PangoFontDescription* desc = Describe(style);
  pango_layout_set_font_description(layout_, desc);
  pitch_ = LineSpacing(context_, desc, style.pixelSize);
  pango_font_description_free(desc);
  // Paragraph direction comes from the format alone, never from the text.
  pango_layout_set_auto_dir(layout_, FALSE);
  pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
  PangoAttrList* attrs = Attributes(utf8, style.fontStyle);
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
  const bool wraps = box.hasRect && box.rect.Width > 0 && (box.flags & StringFormatFlagsNoWrap) == 0;
  if (!wraps) return;
  const double inset = style.pixelSize / 6.0;
  const double width = std::clamp(double(box.rect.Width) - 2 * inset, 1.0, 1e6);
  pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
}

void TextLayout::PlaceLines(const TextStyle& style, const TextLayoutBox& box) {
  const bool inRect = box.hasRect && box.rect.Width > 0;
  const double inset = inRect ? style.pixelSize / 6.0 : 0.0;
  const double available = inRect ? double(box.rect.Width) - 2 * inset : 0.0;
  const bool rightToLeft = (box.flags & StringFormatFlagsDirectionRightToLeft) != 0;
  const bool measureTrailing = (box.flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
  // Near is the paragraph's start: the right edge of a right-to-left paragraph.
  const double share = rightToLeft ? 1.0 - Share(box.align) : Share(box.align);
  const char* text = pango_layout_get_text(layout_);
  const int count = pango_layout_get_line_count(layout_);
  double top = box.rect.Y;
  if (box.hasRect && box.rect.Height > 0) top += (double(box.rect.Height) - count * pitch_) * Share(box.lineAlign);
  lines_.reserve(static_cast<std::size_t>(count));
  int index = 0;
  for (GSList* item = pango_layout_get_lines_readonly(layout_); item != nullptr; item = item->next, ++index) {
    PlacedLine placed;
    placed.line = static_cast<PangoLayoutLine*>(item->data);
    placed.start = placed.line->start_index;
    placed.length = placed.line->length;
    PangoRectangle logical;
    pango_layout_line_get_extents(placed.line, nullptr, &logical);
    int left = logical.x, right = logical.x + logical.width;
    if (!measureTrailing) SpanWithoutTrailingSpaces(placed.line, text, &left, &right);
    placed.alignedWidth = double(right - left) / PANGO_SCALE;
    placed.alignedLeft = box.rect.X + inset + (available - placed.alignedWidth) * share;
    placed.x = placed.alignedLeft - double(left) / PANGO_SCALE;
    placed.top = top + index * pitch_;
    placed.baseline = placed.top - double(logical.y) / PANGO_SCALE;
    lines_.push_back(placed);
  }
}

void TextLayout::InkBounds(const PlacedLine& line, double bounds[4]) const {
  PangoRectangle ink, logical;
  pango_layout_line_get_extents(line.line, &ink, &logical);
  const double left = std::min(ink.x, logical.x), right = std::max(ink.x + ink.width, logical.x + logical.width);
  const double top = std::min(ink.y, logical.y), bottom = std::max(ink.y + ink.height, logical.y + logical.height);
  bounds[0] = line.x + left / PANGO_SCALE;
  bounds[1] = line.baseline + top / PANGO_SCALE;
  bounds[2] = line.x + right / PANGO_SCALE;
  bounds[3] = line.baseline + bottom / PANGO_SCALE;
}

}  // namespace kelplat
