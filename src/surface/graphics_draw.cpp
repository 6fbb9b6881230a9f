// CKelGraphics: drawing through the surface's GDI+ object. Each operation is one GDI+ call;
// failures stay recorded as that object's last status. Without a drawing object (InitGraphics
// not called, or DeleteGraphics) nothing is drawn.
#include <cwchar>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelBrush.h>
#include <kelimage/CKelFont.h>
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelPen.h>

#include "image/picture_access_p.h"

namespace {

// A keyed picture is drawn from its whole source rectangle with its attributes, so the key
// colour is left out; GDI+ takes the picture's size from its bitmap at each call.
void DrawKeyed(Gdiplus::Graphics* graphics, CKelBitmap* image, const Gdiplus::Rect& dest) {
  graphics->DrawImage(kel::PictureAccess::Picture(*image), dest, 0, 0, image->GetWidth(), image->GetHeight(), Gdiplus::UnitPixel,
                      image->GetImageAttributes(), nullptr, nullptr);
}

Gdiplus::Font* FontOf(CKelFont* font) { return font != nullptr ? font->GetFont() : nullptr; }

// Narrows the drawing object's clip to a rectangle for the scope's length, then gives back
// whatever clip the host had set. The platform's text layout promises to clip to its layout
// rectangle, but how it places a wrapped line's ink differs between platforms (a line that
// only partly fits, a glyph's overhang); the scene's redraw trusts the box, so the box is
// made a hard edge here. A rectangle of no area (no clip asked of the layout either) is left
// to the platform.
class ClipScope {
 public:
  ClipScope(Gdiplus::Graphics* graphics, int x, int y, int w, int h) : graphics_(graphics) {
    if (w <= 0 || h <= 0) return;
    state_ = graphics_->Save();
    saved_ = true;
    graphics_->SetClip(Gdiplus::Rect(x, y, w, h), Gdiplus::CombineModeIntersect);
  }
  ~ClipScope() {
    if (saved_) graphics_->Restore(state_);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Gdiplus::Graphics* graphics_;
  Gdiplus::GraphicsState state_ = 0;
  bool saved_ = false;
};

}  // namespace

void CKelGraphics::DrawImage(CKelBitmap* image, int x, int y) {
  if (graphics == nullptr || image == nullptr) return;
  if (image->IsColorKey()) {
    DrawKeyed(graphics, image, Gdiplus::Rect(x, y, image->GetWidth(), image->GetHeight()));
  } else {
    graphics->DrawImage(kel::PictureAccess::Picture(*image), x, y);
  }
}

void CKelGraphics::DrawImage(CKelBitmap* image, int x, int y, int w, int h) {
  DrawImage(image, Gdiplus::Rect(x, y, w, h));
}

void CKelGraphics::DrawImage(CKelBitmap* image, const Gdiplus::Rect& dest) {
  if (graphics == nullptr || image == nullptr) return;
  if (image->IsColorKey()) {
    DrawKeyed(graphics, image, dest);
  } else {
    graphics->DrawImage(kel::PictureAccess::Picture(*image), dest);
  }
}

// The source region is the source rectangle itself (its own width and height).
void CKelGraphics::DrawImage(CKelBitmap* image, const Gdiplus::RectF& dest, const Gdiplus::RectF& source) {
  if (graphics == nullptr || image == nullptr) return;
  graphics->DrawImage(kel::PictureAccess::Picture(*image), dest, source.X, source.Y, source.Width, source.Height, Gdiplus::UnitPixel,
                      image->IsColorKey() ? image->GetImageAttributes() : nullptr, nullptr, nullptr);
}

void CKelGraphics::Draw(const wchar_t* text, int x, int y, CKelFont* font, Gdiplus::SolidBrush* brush) {
  if (graphics == nullptr) return;
  const int length = text != nullptr ? static_cast<int>(std::wcslen(text)) : 0;
  graphics->DrawString(text, length, FontOf(font), Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y)),
                       brush);
}

// Wrapped at the rectangle's width, aligned as asked, lines from the top, clipped to it.
void CKelGraphics::Draw(const wchar_t* text, int x, int y, int w, int h, CKelFont* font,
                        Gdiplus::SolidBrush* brush, Gdiplus::StringAlignment alignment) {
  if (graphics == nullptr) return;
  const ClipScope clip(graphics, x, y, w, h);
  const int length = text != nullptr ? static_cast<int>(std::wcslen(text)) : 0;
  Gdiplus::StringFormat format(0, LANG_NEUTRAL);
  format.SetAlignment(alignment);
  const Gdiplus::RectF layout(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                              static_cast<float>(h));
  graphics->DrawString(text, length, FontOf(font), layout, &format, brush);
}

void CKelGraphics::DrawLine(CKelPen* pen, int x1, int y1, int x2, int y2) {
  if (graphics == nullptr) return;
  graphics->DrawLine(pen != nullptr ? pen->GetPen() : nullptr, x1, y1, x2, y2);
}

void CKelGraphics::DrawRectangle(CKelPen* pen, int x, int y, int w, int h) {
  if (graphics == nullptr) return;
  graphics->DrawRectangle(pen != nullptr ? pen->GetPen() : nullptr, x, y, w, h);
}

void CKelGraphics::FillRectangle(CKelBrush* brush, int x, int y, int w, int h) {
  if (graphics == nullptr) return;
  graphics->FillRectangle(brush != nullptr ? brush->GetHatchBrush() : nullptr, x, y, w, h);
}
