#pragma once
// CKelBrush: a GDI+ hatch brush. Copies share the brush; it is released once.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

/// A GDI+ hatch brush for brush sprites and CKelGraphics::FillRectangle(CKelBrush*, ...).
/// Make it after CKelGraphics::GdiInit. The host owns it; sprites and surfaces only point to it.
class KEL_API CKelBrush {
 public:
  /// No brush yet: GetHatchBrush() is null.
  CKelBrush();
  /// Makes the brush at once; see Init().
  CKelBrush(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor, const Gdiplus::Color& backColor);
  /// Shares the other brush's GDI+ brush (not cloned).
  CKelBrush(const CKelBrush& other);
  /// Releases the GDI+ brush if this was its last owner.
  ~CKelBrush();
  /// Shares the other brush's GDI+ brush; lets go of its own.
  CKelBrush& operator=(const CKelBrush& other);

  /// Replaces the brush: one of the 53 hatch styles, foreground and background colours, each
  /// with its own alpha. A failure leaves GetHatchBrush() null or a brush whose GetLastStatus()
  /// tells why.
  void Init(Gdiplus::HatchStyle hatchStyle, const Gdiplus::Color& foreColor, const Gdiplus::Color& backColor);
  /// The GDI+ brush, owned by this object (null before Init()).
  Gdiplus::HatchBrush* GetHatchBrush();

 private:
  void Release();

  Gdiplus::HatchBrush* gdiBrush;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::HatchBrush> owner;
};
