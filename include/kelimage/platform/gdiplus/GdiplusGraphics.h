#pragma once
// The GDI+ drawing object on a device context. Defaults as on the platform: shapes are not
// antialiased, pixel centres lie on integer coordinates, text is antialiased.
#include <kelimage/platform/gdiplus/GdiplusDrawing.h>
#include <kelimage/platform/gdiplus/GdiplusImaging.h>
#include <kelimage/platform/gdiplus/GdiplusText.h>

namespace Gdiplus {

typedef BOOL (*DrawImageAbort)(VOID* data);

class KELPLATFORM_API Graphics : public GdiplusBase {
 public:
  explicit Graphics(HDC hdc);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }

  // The status of the last failed call; reading it resets it to Ok, as on the platform.
  Status GetLastStatus() const;
  HDC GetHDC() const { return hdc_; }

  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, const Rect& destRect);
  Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                   Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                   DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);
  Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                   Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                   DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);

  Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin, const Brush* brush);
  Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                    const StringFormat* stringFormat, const Brush* brush);

  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);

 private:
  Status SetStatus(Status status) const;

  // Why the object cannot draw at all (not started, no DC); Ok when it can.
  Status Usable() const;

  HDC hdc_ = nullptr;
  Status initStatus_ = Ok;
  mutable Status lastStatus_ = Ok;
};

}  // namespace Gdiplus
