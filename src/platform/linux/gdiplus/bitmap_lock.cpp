// Bitmap storage and read/write locks. A lock in the picture's own format hands out its rows;
// a lock in another convertible format hands out a converted copy of the rectangle, written
// back on unlock when the lock was for writing. Read locks as 24-bit of a picture held in
// another format (every blit of a picture with alpha asks for them, piece by piece) share one
// converted copy of the whole picture, made at the first such lock and dropped by the next
// write lock.
#include <climits>
#include <cstring>
#include <new>

#include <kelimage/platform/gdiplus.h>

#include "pixel_formats_p.h"

namespace Gdiplus {
namespace {

// [start, start + extent) lies within [0, length), in 64 bits: no sum of two ints overflows,
// and a start past the end never wraps into a small unsigned distance.
bool LiesInside(INT start, INT extent, UINT length) {
  return start >= 0 && extent > 0 && static_cast<long long>(start) + extent <= static_cast<long long>(length);
}

}  // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (!GdiplusIsStarted()) {
    SetStatus(GdiplusNotInitialized);
    return;
  }
  if (width <= 0 || height <= 0 || !kelplat::IsConvertibleFormat(format)) {
    SetStatus(InvalidParameter);
    return;
  }
  SetStatus(Allocate(static_cast<UINT>(width), static_cast<UINT>(height), format));
}

Bitmap::~Bitmap() {
  delete[] lockBuffer_;
  delete[] rgbCopy_;
}

// Null when the copy cannot be had (no memory): the lock then converts its own rectangle.
const BYTE* Bitmap::RgbCopy() {
  if (rgbCopy_ != nullptr) return rgbCopy_;
  const INT stride = kelplat::StrideFor(width_, PixelFormat24bppRGB);
  if (stride == 0) return nullptr;
  rgbCopy_ = new (std::nothrow) BYTE[static_cast<std::size_t>(stride) * height_];
  if (rgbCopy_ == nullptr) return nullptr;
  rgbStride_ = stride;
  for (UINT y = 0; y < height_; ++y) {
    kelplat::ConvertRow(pixels_ + static_cast<std::size_t>(y) * stride_, format_,
                        rgbCopy_ + static_cast<std::size_t>(y) * stride, PixelFormat24bppRGB, width_);
  }
  return rgbCopy_;
}

void Bitmap::DropRgbCopy() {
  delete[] rgbCopy_;
  rgbCopy_ = nullptr;
}

// The whole pixel array must fit an INT of bytes, as every offset a lock hands out (Stride
// times a row) does; a larger size is refused before anything is allocated or cleared.
Status Bitmap::Allocate(UINT width, UINT height, PixelFormat format) {
  const INT stride = kelplat::StrideFor(width, format);
  if (width == 0 || height == 0 || stride == 0) return InvalidParameter;
  if (static_cast<unsigned long long>(stride) * height > static_cast<unsigned long long>(INT_MAX)) {
    return InvalidParameter;
  }
  const std::size_t bytes = static_cast<std::size_t>(stride) * height;
  BYTE* pixels = new (std::nothrow) BYTE[bytes]();
  if (pixels == nullptr) return OutOfMemory;
  delete[] pixels_;
  DropRgbCopy();
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  format_ = format;
  stride_ = stride;
  return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (data == nullptr) return SetStatus(InvalidParameter);
  if (pixels_ == nullptr) return SetStatus(WrongState);
  if (locked_) return SetStatus(WrongState);
  const Rect area = rect != nullptr ? *rect : Rect(0, 0, static_cast<INT>(width_), static_cast<INT>(height_));
  if (!LiesInside(area.X, area.Width, width_) || !LiesInside(area.Y, area.Height, height_)) {
    return SetStatus(InvalidParameter);
  }
  if (format == PixelFormatDontCare) format = format_;
  if (format != format_ && !kelplat::IsConvertibleFormat(format)) return SetStatus(InvalidParameter);

  const UINT srcStep = GetPixelFormatSize(format_) / 8;
  BYTE* first = pixels_ + static_cast<std::size_t>(area.Y) * stride_ + static_cast<std::size_t>(area.X) * srcStep;
  data->Width = static_cast<UINT>(area.Width);
  data->Height = static_cast<UINT>(area.Height);
  data->PixelFormat = format;
  data->Reserved = 0;
  const bool writes = (flags & ImageLockModeWrite) != 0;
  if (writes) DropRgbCopy();
  const BYTE* rgb = !writes && format == PixelFormat24bppRGB && format != format_ ? RgbCopy() : nullptr;
  if (rgb != nullptr) {
    data->Stride = rgbStride_;
    data->Scan0 = const_cast<BYTE*>(rgb) + static_cast<std::size_t>(area.Y) * rgbStride_ +
                  static_cast<std::size_t>(area.X) * 3;
  } else if (format == format_) {
    data->Stride = stride_;
    data->Scan0 = first;
  } else {
    const INT stride = kelplat::StrideFor(data->Width, format);
    BYTE* buffer = new (std::nothrow) BYTE[static_cast<std::size_t>(stride) * data->Height];
    if (buffer == nullptr) return SetStatus(OutOfMemory);
    if ((flags & ImageLockModeRead) != 0 || (flags & ImageLockModeWrite) == 0) {
      for (UINT y = 0; y < data->Height; ++y) {
        kelplat::ConvertRow(first + static_cast<std::size_t>(y) * stride_, format_,
                            buffer + static_cast<std::size_t>(y) * stride, format, data->Width);
      }
    }
    lockBuffer_ = buffer;
    data->Stride = stride;
    data->Scan0 = buffer;
  }
  locked_ = true;
  lockRect_ = area;
  lockFlags_ = flags;
  lockFormat_ = format;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
  if (data == nullptr) return SetStatus(InvalidParameter);
  if (!locked_) return SetStatus(WrongState);
  if (lockBuffer_ != nullptr && (lockFlags_ & ImageLockModeWrite) != 0) {
    const UINT dstStep = GetPixelFormatSize(format_) / 8;
    const INT stride = kelplat::StrideFor(static_cast<UINT>(lockRect_.Width), lockFormat_);
    for (INT y = 0; y < lockRect_.Height; ++y) {
      BYTE* row = pixels_ + static_cast<std::size_t>(lockRect_.Y + y) * stride_ +
                  static_cast<std::size_t>(lockRect_.X) * dstStep;
      kelplat::ConvertRow(lockBuffer_ + static_cast<std::size_t>(y) * stride, lockFormat_, row, format_,
                          static_cast<UINT>(lockRect_.Width));
    }
  }
  delete[] lockBuffer_;
  lockBuffer_ = nullptr;
  locked_ = false;
  return Ok;
}

}  // namespace Gdiplus
