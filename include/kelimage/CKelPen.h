#pragma once
// CKelPen: an opaque GDI+ pen (colour, width in world units, dash style).
// Copies share the pen; it is released once, by the last owner.
#include <memory>

#include <kelimage/KelExport.h>
#include <kelimage/platform/gdiplus.h>

/// An opaque GDI+ pen for line and outline sprites and for CKelGraphics::DrawLine and
/// CKelGraphics::DrawRectangle. Make it after CKelGraphics::GdiInit. The host owns the pen;
/// sprites and surfaces only point to it, so it must outlive them.
class KEL_API CKelPen {
 public:
  /// No pen yet: GetPen() is null.
  CKelPen();
  /// Makes the pen at once; see Init().
  CKelPen(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle);
  /// Shares the other pen's GDI+ pen (not cloned).
  CKelPen(const CKelPen& other);
  /// Releases the GDI+ pen if this was its last owner.
  ~CKelPen();
  /// Shares the other pen's GDI+ pen; lets go of its own.
  CKelPen& operator=(const CKelPen& other);

  /// Replaces the pen: colour from the low 8 bits of each channel, alpha 255, width in pixels
  /// (world units), dash style. A failure (GDI+ not started, no memory) leaves GetPen() null or a
  /// pen whose GetLastStatus() tells why; drawing with it draws nothing.
  void Init(int red, int green, int blue, float width, Gdiplus::DashStyle dashStyle);
  /// The GDI+ pen, owned by this object (null before Init()).
  Gdiplus::Pen* GetPen();

 private:
  void Release();

  Gdiplus::Pen* gdiPen;
  // Shares the object among copies; the last one to let go deletes it.
  std::shared_ptr<Gdiplus::Pen> owner;
};
