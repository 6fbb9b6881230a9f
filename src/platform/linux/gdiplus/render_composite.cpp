// Compositing for the GDI+ drawing: solid, hatch and cell sources laid OVER the packed 24-bit
// target through pixman, and the coverage canvas that cairo draws a shape's mask into. Only the
// box a shape covers is touched, never the whole target.
#include <algorithm>
#include <cmath>

#include "hatch_patterns_p.h"
#include "render_p.h"

namespace kelplat {
using Gdiplus::ARGB;

namespace {

int ClampToInt(double v, int lo, int hi) {
  // Callers pass floor or ceil results, so the final cast does not truncate a fraction.
  if (!(v >= lo)) return lo;  // also catches NaN
  if (v > hi) return hi;
  return static_cast<int>(v);
}

// The whole target as a pixman image that shares its pixels; only the composite box is touched.
pixman_image_t* WrapTarget(const PixelTarget& target) {
  // Three bytes per pixel with the target's own byte stride; no_clear keeps the pixels already
  // drawn.
  return pixman_image_create_bits_no_clear(PIXMAN_r8g8b8, target.width, target.height,
                                           reinterpret_cast<std::uint32_t*>(target.bits), target.stride);
}

}  // namespace

// Rounds to nearest: 0x80FF0000 has a = 128 and red (255 * 128 + 127) / 255 = 128, giving
// 0x80800000.
std::uint32_t Premultiplied(ARGB color) {
  const std::uint32_t a = color >> 24;
  auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((color >> 16) & 0xFF) << 16) | (channel((color >> 8) & 0xFF) << 8) |
         channel(color & 0xFF);
}

// The clip is first clamped into the target, so a clip wholly outside it yields an empty box.
// Edges round outwards: left 2.3 and right 5.1 give x0 = 2 and x1 = 6.
PixelBox BoxOnTarget(const PixelTarget& target, double left, double top, double right, double bottom) {
  PixelBox box;
  const int x0 = std::max(0, target.clipX0), y0 = std::max(0, target.clipY0);
  const int x1 = std::max(x0, std::min(target.width, target.clipX1));
  const int y1 = std::max(y0, std::min(target.height, target.clipY1));
  box.x0 = ClampToInt(std::floor(left), x0, x1);
  box.y0 = ClampToInt(std::floor(top), y0, y1);
  box.x1 = ClampToInt(std::ceil(right), x0, x1);
  box.y1 = ClampToInt(std::ceil(bottom), y0, y1);
  return box;
}

void CompositeOver(const PixelTarget& target, pixman_image_t* source, int srcX, int srcY, pixman_image_t* mask,
                   const PixelBox& box) {
  if (box.Empty() || source == nullptr || target.bits == nullptr) return;
  pixman_image_t* dest = WrapTarget(target);
  if (dest == nullptr) return;
  // The source is read at the box's place shifted by srcX and srcY; the mask starts at (0, 0), as
  // it covers the box alone; a null mask means full coverage.
  pixman_image_composite32(PIXMAN_OP_OVER, source, mask, dest, box.x0 + srcX, box.y0 + srcY, 0, 0, box.x0, box.y0,
                           box.Width(), box.Height());
  pixman_image_unref(dest);
}

pixman_image_t* CreateSolidSource(ARGB color) {
  const std::uint32_t p = Premultiplied(color);
  pixman_color_t c;
  // Multiplying by 0x101 widens 8 bits to 16 exactly: 0xFF gives 0xFFFF.
  c.alpha = static_cast<std::uint16_t>((p >> 24) * 0x101);
  c.red = static_cast<std::uint16_t>(((p >> 16) & 0xFF) * 0x101);
  c.green = static_cast<std::uint16_t>(((p >> 8) & 0xFF) * 0x101);
  c.blue = static_cast<std::uint16_t>((p & 0xFF) * 0x101);
  return pixman_image_create_solid_fill(&c);
}

pixman_image_t* CreateHatchSource(Gdiplus::HatchStyle style, ARGB fore, ARGB back) {
  return CreateCellSource(HatchCell(style), fore, back);
}

pixman_image_t* CreateCellSource(const std::uint8_t* cell, ARGB fore, ARGB back) {
  // Null bits makes pixman allocate the 8 x 8 buffer; rows are indexed by its stride, which may
  // exceed 32 bytes.
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 8, 8, nullptr, 0);
  if (image == nullptr) return nullptr;
  std::uint32_t* pixels = pixman_image_get_data(image);
  const int rowWords = pixman_image_get_stride(image) / 4;
  const std::uint32_t foreP = Premultiplied(fore);
  const std::uint32_t backP = Premultiplied(back);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) pixels[y * rowWords + x] = ((cell[y] >> (7 - x)) & 1) ? foreP : backP;
  }
  // Repeating tiles the cell from source origin, so with no offset the pattern is anchored to the
  // target's origin.
  pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
  return image;
}

CoverageCanvas::CoverageCanvas(const PixelBox& box, cairo_antialias_t antialias) : box_(box) {
  // On any failure below, cr_ stays null and CompositeColor draws nothing.
  if (box.Empty()) return;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, box.Width(), box.Height());
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
  cairo_t* cr = cairo_create(surface_);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return;
  }
  cairo_set_antialias(cr, antialias);
  // Shapes are drawn in target coordinates: target pixel (box.x0, box.y0) lands at the surface's
  // first pixel, and the half-pixel shift puts integer coordinates on pixel centres.
  cairo_translate(cr, 0.5 - box.x0, 0.5 - box.y0);
  cr_ = cr;
}

CoverageCanvas::~CoverageCanvas() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void CoverageCanvas::CompositeColor(const PixelTarget& target, ARGB color) {
  if (cr_ == nullptr) return;
  // Cairo's drawing must reach the surface's memory before pixman reads it directly.
  cairo_surface_flush(surface_);
  // The mask shares cairo's pixels and stride and is only the box's size, which is why
  // CompositeOver reads it from (0, 0).
  pixman_image_t* mask = pixman_image_create_bits_no_clear(
      PIXMAN_a8, box_.Width(), box_.Height(), reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_)),
      cairo_image_surface_get_stride(surface_));
  pixman_image_t* source = CreateSolidSource(color);
  if (mask != nullptr && source != nullptr) CompositeOver(target, source, 0, 0, mask, box_);
  if (source != nullptr) pixman_image_unref(source);
  if (mask != nullptr) pixman_image_unref(mask);
}

}  // namespace kelplat
