#pragma once
// The GDI+ drawing object on a device context. Defaults as on the platform: shapes are not
// antialiased, pixel centres lie on integer coordinates, text is antialiased.
#include <kelimage/platform/gdiplus/GdiplusDrawing.h>
#include <kelimage/platform/gdiplus/GdiplusImaging.h>
#include <kelimage/platform/gdiplus/GdiplusText.h>

#include <utility>
#include <vector>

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

  // The box the text takes as DrawString lays it out: from the left of the widest line less a
  // sixth of an em to its right plus one, from the top of the first line shown to the bottom of
  // the last. Text drawn with DrawString in that box (same font and format) breaks into the same
  // lines, is not cut, and draws nothing outside it. With a layout rectangle that has a height
  // (and a format without NoClip), the lines shown are those that meet it and the box is cut to
  // it. codepointsFitted: the UTF-16 units up to the end of the last line shown; linesFilled:
  // the lines shown.
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                       const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                       const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                       const StringFormat* stringFormat, RectF* boundingBox) const;
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                       RectF* boundingBox) const;
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                       RectF* boundingBox) const;

  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);

  // The clip: every drawing touches only the pixels inside it, pixel (i, j) being inside
  // [X, X + Width) x [Y, Y + Height). A rectangle replaces the clip or narrows it
  // (CombineModeReplace, CombineModeIntersect); the other modes make regions that are no
  // rectangle and return NotImplemented. A rectangle of zero or negative size clips everything.
  Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace);
  // Back to no clip at all.
  Status ResetClip();
  // The clip's rectangle; without a clip, the platform's "infinite" one (-4194304, -4194304,
  // 8388608, 8388608).
  Status GetClipBounds(Rect* rect) const;
  BOOL IsClipEmpty() const;
  // The clip is the only state this drawing object keeps: Save records it, Restore returns to
  // it and forgets it and every state saved after it. An unknown state changes nothing.
  GraphicsState Save() const;
  Status Restore(GraphicsState state);

 private:
  struct ClipState {
    bool clipped = false;
    Rect rect;
  };

  Status SetStatus(Status status) const;

  // Why the object cannot draw at all (not started, no DC); Ok when it can.
  Status Usable() const;
  // The clip as pixels to keep to, or null when there is none.
  const Rect* ClipRect() const { return clip_.clipped ? &clip_.rect : nullptr; }

  HDC hdc_ = nullptr;
  Status initStatus_ = Ok;
  mutable Status lastStatus_ = Ok;
  ClipState clip_;
  mutable std::vector<std::pair<GraphicsState, ClipState>> saved_;
  mutable GraphicsState nextState_ = 1;
};

}  // namespace Gdiplus
