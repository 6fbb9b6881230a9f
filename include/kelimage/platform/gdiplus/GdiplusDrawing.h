/*
 * Pens and brushes here only hold drawing settings. A Pen keeps a colour, a width and a dash
 * style. Each brush derives from Brush, whose type tag lets code holding a Brush* tell a
 * SolidBrush from a HatchBrush. No object here can be copied.
 */
#pragma once
// GDI+ pens and brushes.
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace Gdiplus {

class KELPLATFORM_API Pen : public GdiplusBase {
 public:
  Pen(const Color& color, REAL width = 1.0f);
  ~Pen();
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  Status SetDashStyle(DashStyle dashStyle);
  DashStyle GetDashStyle() const;
  REAL GetWidth() const;
  Status GetColor(Color* color) const;
  Status GetLastStatus() const;

 private:
  Color color_;
  REAL width_ = 1.0f;
  DashStyle dashStyle_ = DashStyleSolid;
  // Mutable so that const getters can record a failure in a pen they do not otherwise change.
  mutable Status lastStatus_ = Ok;
};

enum BrushType {
  BrushTypeSolidColor = 0,
  BrushTypeHatchFill = 1,
  BrushTypeTextureFill = 2,
  BrushTypePathGradient = 3,
  BrushTypeLinearGradient = 4
};

class KELPLATFORM_API Brush : public GdiplusBase {
 public:
  virtual ~Brush();
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  BrushType GetType() const { return type_; }
  Status GetLastStatus() const;

 protected:
  // Protected, so only a derived brush makes a Brush; each passes its own tag, which GetType later
  // reports unchanged.
  explicit Brush(BrushType type);
  Status SetStatus(Status status) const;

  BrushType type_;
  // Mutable for the same reason as the pen's, which is why SetStatus can be const.
  mutable Status lastStatus_ = Ok;
};

class KELPLATFORM_API SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color);
  ~SolidBrush() override;
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);

 private:
  Color color_;
};

class KELPLATFORM_API HatchBrush : public Brush {
 public:
  // Without a background the default Color() applies, which is opaque black, not transparent.
  HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color());
  ~HatchBrush() override;
  HatchStyle GetHatchStyle() const;
  Status GetForegroundColor(Color* color) const;
  Status GetBackgroundColor(Color* color) const;

 private:
  HatchStyle hatchStyle_;
  Color foreColor_;
  Color backColor_;
};

}  // namespace Gdiplus
