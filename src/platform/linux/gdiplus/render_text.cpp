#include "render_text_p.h"

#include <algorithm>
#include <cmath>

#include "text_layout_p.h"

namespace kelplat {
using namespace Gdiplus;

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

bool Clips(const TextLayoutBox& box) {
  return box.hasRect && (box.flags & StringFormatFlagsNoClip) == 0 && box.rect.Width > 0 && box.rect.Height > 0;
}

// The pixels text may touch: the target, within the layout rectangle when it clips.
PixelBox Window(const PixelTarget& target, const TextLayoutBox& box) {
  if (!Clips(box)) return BoxOnTarget(target, 0, 0, target.width, target.height);
  return BoxOnTarget(target, box.rect.X, box.rect.Y, double(box.rect.X) + box.rect.Width,
                     double(box.rect.Y) + box.rect.Height);
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.Empty() ? PixelBox() : r;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The lines whose band of the pitch meets the window (a line's ink may reach an em beyond
// it); their ink, one pixel of slack around it, limited to the window.
std::vector<const PlacedLine*> VisibleLines(const PixelTarget& target, const TextLayout& layout,
                                            const PixelBox& window, double em, PixelBox* ink) {
  std::vector<const PlacedLine*> visible;
  for (const PlacedLine& line : layout.Lines()) {
    if (line.baseline + 2 * em < window.y0 || line.baseline - 2 * em > window.y1) continue;
    double b[4];
    layout.InkBounds(line, b);
    const PixelBox box = Intersect(BoxOnTarget(target, b[0] - 1, b[1] - 1, b[2] + 1, b[3] + 1), window);
    if (box.Empty()) continue;
    visible.push_back(&line);
    *ink = Union(*ink, box);
  }
  return visible;
}

// Box edges go outwards to 1/64 pixel: exact as floats up to 2^17 pixels, and the width holds
// one pango unit (1/1024 pixel) more than the widest line, so that laying the text out again
// in the box, whose width pango truncates to its units, breaks it where it broke here.
constexpr double kGrid = 64.0;
constexpr double kTolerance = 1e-6;
double Down(double v) { return std::floor(v * kGrid + kTolerance) / kGrid; }
double Up(double v) { return std::ceil(v * kGrid - kTolerance) / kGrid; }

// Whether a line's band of the pitch meets the layout rectangle that clips it.
bool Shown(const PlacedLine& line, double pitch, const TextLayoutBox& box) {
  return line.top < double(box.rect.Y) + box.rect.Height && line.top + pitch > box.rect.Y;
}

}  // namespace

TextMeasure MeasureText(const std::string& utf8, const TextStyle& style, const TextLayoutBox& layoutBox) {
  TextMeasure measure;
  measure.box = RectF(layoutBox.rect.X, layoutBox.rect.Y, 0, 0);
  if (utf8.empty() || style.family.empty() || !EmSizeIsDrawable(style.pixelSize)) return measure;
  TextLayout layout(utf8, style, layoutBox);
  const bool clips = Clips(layoutBox);
  double left = 0, right = 0, top = 0, bottom = 0;
  for (const PlacedLine& line : layout.Lines()) {
    if (clips && !Shown(line, layout.LinePitch(), layoutBox)) continue;
    const double lineRight = line.alignedLeft + line.alignedWidth;
    const double lineBottom = line.top + layout.LinePitch();
    const bool first = measure.linesShown == 0;
    left = first ? line.alignedLeft : std::min(left, line.alignedLeft);
    right = first ? lineRight : std::max(right, lineRight);
    top = first ? line.top : std::min(top, line.top);
    bottom = first ? lineBottom : std::max(bottom, lineBottom);
    measure.bytesShown = line.start + line.length;
    ++measure.linesShown;
  }
  if (measure.linesShown == 0) return measure;
  // The insets of a sixth of an em that a layout rectangle keeps at both ends of a line.
  const double inset = style.pixelSize / 6.0;
  const double x0 = layoutBox.rect.X, y0 = layoutBox.rect.Y;
  double boxLeft = x0 + Down(left - inset - x0);
  double boxTop = y0 + Down(top - y0);
  double boxRight = boxLeft + Up(right - boxLeft + inset + 1.0 / PANGO_SCALE);
  double boxBottom = boxTop + Up(bottom - boxTop);
  if (clips) {
    boxLeft = std::max(boxLeft, double(layoutBox.rect.X));
    boxTop = std::max(boxTop, double(layoutBox.rect.Y));
    boxRight = std::min(boxRight, double(layoutBox.rect.X) + layoutBox.rect.Width);
    boxBottom = std::min(boxBottom, double(layoutBox.rect.Y) + layoutBox.rect.Height);
  }
  measure.box = RectF(static_cast<REAL>(boxLeft), static_cast<REAL>(boxTop), static_cast<REAL>(boxRight - boxLeft),
                      static_cast<REAL>(boxBottom - boxTop));
  return measure;
}

PixelBox DrawText(const PixelTarget& target, const std::string& utf8, const TextStyle& style,
                  const TextLayoutBox& layoutBox) {
  if (utf8.empty() || style.family.empty() || !EmSizeIsDrawable(style.pixelSize)) return PixelBox();
  const PixelBox window = Window(target, layoutBox);
  if (window.Empty()) return PixelBox();
  TextLayout layout(utf8, style, layoutBox);
  PixelBox box;
  const std::vector<const PlacedLine*> visible = VisibleLines(target, layout, window, style.pixelSize, &box);
  if (box.Empty()) return PixelBox();
  // The coverage canvas shifts by half a pixel for shapes; text keeps the pixel grid.
  CoverageCanvas canvas(box, CAIRO_ANTIALIAS_GRAY);
  if (!canvas.Ok()) return PixelBox();
  cairo_t* cr = canvas.Context();
  cairo_translate(cr, -0.5, -0.5);
  for (const PlacedLine* line : visible) {
    cairo_move_to(cr, line->x, line->baseline);
    pango_cairo_show_layout_line(cr, line->line);
  }
  canvas.CompositeColor(target, style.color);
  return box;
}

}  // namespace kelplat
