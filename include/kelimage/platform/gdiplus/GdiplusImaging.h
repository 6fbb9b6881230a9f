#pragma once
// GDI+ pictures: Image, Bitmap (decoded from files), ImageAttributes (colour key).
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace Gdiplus {

class Graphics;

class KELPLATFORM_API Image : public GdiplusBase {
 public:
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  // Dots per inch, as the file gives them (96 when it does not, and for pictures made in
  // memory). Drawing at a point draws the picture at its physical size, pixels / dpi inches.
  REAL GetHorizontalResolution();
  REAL GetVerticalResolution();
  Status GetLastStatus() const;

 protected:
  Image() = default;
  Status SetStatus(Status status) const;

  // The pixels: rows top-down, `stride_` bytes apart (a multiple of 4), in `format_`.
  // An empty picture has no pixels and size 0 x 0.
  UINT width_ = 0;
  UINT height_ = 0;
  PixelFormat format_ = PixelFormatUndefined;
  INT stride_ = 0;
  BYTE* pixels_ = nullptr;
  REAL dpiX_ = 96.0f;
  REAL dpiY_ = 96.0f;
  mutable Status lastStatus_ = Ok;
};

class KELPLATFORM_API Bitmap : public Image {
 public:
  // Decodes the file at the path. A missing or undecodable file gives an empty picture
  // (0 x 0) whose last status tells why.
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // A new picture of the given size, its pixels zero. A size that is not positive, or whose
  // pixel array would not fit an INT of bytes, gives an empty picture and InvalidParameter.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  ~Bitmap() override;

  // Read locks of a rectangle; a requested format other than the picture's own is converted.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
  Status UnlockBits(BitmapData* lockedBitmapData);
  // Both values must be positive and finite.
  Status SetResolution(REAL xdpi, REAL ydpi);

 private:
  Status Allocate(UINT width, UINT height, PixelFormat format);
  Status Decode(const WCHAR* filename);
  const BYTE* RgbCopy();
  void DropRgbCopy();

  // A lock in another format than the picture's own works on this converted copy.
  BYTE* lockBuffer_ = nullptr;
  // The whole picture as 24-bit rows, made by the first 24-bit read lock of a picture held in
  // another format and kept until a write lock, so that reading pieces costs what they hold.
  BYTE* rgbCopy_ = nullptr;
  INT rgbStride_ = 0;
  Rect lockRect_;
  UINT lockFlags_ = 0;
  PixelFormat lockFormat_ = PixelFormatUndefined;
  bool locked_ = false;
};

class KELPLATFORM_API ImageAttributes : public GdiplusBase {
 public:
  ImageAttributes();
  ~ImageAttributes();
  ImageAttributes(const ImageAttributes&) = delete;
  ImageAttributes& operator=(const ImageAttributes&) = delete;

  // Drawing with these attributes leaves out the pixels whose red, green and blue all lie
  // within [low, high].
  Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  Status GetLastStatus() const;

 private:
  friend class Graphics;

  bool keyEnabled_ = false;
  Color keyLow_;
  Color keyHigh_;
  mutable Status lastStatus_ = Ok;
};

}  // namespace Gdiplus
