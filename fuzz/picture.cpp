// Any bytes as a picture file through CKelTga::InitPicture (every format the platform decodes),
// then the three TGA blits of what it read onto a small surface at fuzzed places, sizes and
// alphas.
//
// What is read is checked against the platform's own decode of the same file (CKelBitmap):
// the picture loads exactly when the bitmap does, with its size; a failed load leaves no
// buffer; every opaque pixel shows the colour the bitmap's 24-bit lock gives.
//
// Input: a control block of kControlBytes (surface size, then per blit its operands, read as
// in kelfuzz::Reader), then the file's bytes. An input shorter than the block is an empty file.
#include <algorithm>
#include <cstring>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"
#include "picture_file_guards.h"

namespace {

constexpr std::size_t kControlBytes = 40;

using kelfuzz::Part;
using kelfuzz::ReadPart;

void CheckAgainstTheBitmap(CKelTga& tga, CKelBitmap& bitmap) {
  const unsigned long width = static_cast<unsigned long>(bitmap.GetWidth());
  const unsigned long height = static_cast<unsigned long>(bitmap.GetHeight());
  if (tga.GetWidth() != width || tga.GetHeight() != height) kelfuzz::Fail("picture", "size differs from the decode");
  if ((width * height == 0) != (tga.GetBuffer() == nullptr)) kelfuzz::Fail("picture", "buffer presence wrong");
  if (width * height == 0) return;
  Gdiplus::Rect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData data{};
  if (bitmap.GetBitmap()->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data) != Gdiplus::Ok) return;
  const auto* picture = reinterpret_cast<const std::uint8_t*>(tga.GetBuffer());
  for (unsigned long y = 0; y < height; ++y) {
    const auto* rgb = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    for (unsigned long x = 0; x < width; ++x) {
      const std::uint8_t* p = picture + (y * width + x) * 4;
      if (p[3] == 255 && std::memcmp(p, rgb + x * 3, 3) != 0) kelfuzz::Fail("picture", "opaque pixel differs");
    }
  }
  bitmap.GetBitmap()->UnlockBits(&data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CKelGraphics starter;
  static bool started = (starter.GdiInit(), true);
  static kelfuzz::MemoryFile file;
  (void)started;

  const std::size_t control = std::min(size, kControlBytes);
  kelfuzz::Reader in(data, control);
  file.Write(data + control, size - control);
  if (kelfuzz::TooSlowToDecode(data + control, size - control, file.Path())) return -1;

  CKelTga tga;
  const BOOL loaded = tga.InitPicture(file.Path());
  CKelBitmap bitmap(file.WidePath());
  if ((loaded != FALSE) != (bitmap.GetWidth() > 0)) kelfuzz::Fail("picture", "loads when the decode does not, or back");
  CheckAgainstTheBitmap(tga, bitmap);

  CKelGraphics surface;
  const int surfaceWidth = in.Byte() % 40;
  surface.Init(surfaceWidth, in.Byte() % 40);
  const Part whole = ReadPart(in);
  surface.Draw(&tga, whole.x, whole.y);
  const Part a = ReadPart(in), b = ReadPart(in);
  surface.Draw(&tga, a.x, a.y, a.sx, a.sy, a.w, a.h);
  surface.Draw(&tga, b.x, b.y, b.sx, b.sy, b.w, b.h, b.alpha);

  // A second read into the same object replaces the picture; a failed one leaves no buffer.
  if (tga.InitPicture("/nonexistent/kelfuzz.png") || tga.GetBuffer() != nullptr) kelfuzz::Fail("picture", "missing file read");
  surface.Draw(&tga, 0, 0);
  return 0;
}
