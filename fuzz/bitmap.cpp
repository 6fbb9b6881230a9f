// Image files of any kind the decoder knows (PNG, JPEG, GIF, BMP, ...) and any bytes through
// CKelBitmap, then every way a bitmap is drawn: the four blits, the background picture, and
// the four GDI+ image draws on a surface bound to a memory DC.
//
// Input: a control block of kControlBytes (surface size, colour key, operands, read as in
// kelfuzz::Reader), then the file's bytes. An input shorter than the block is an empty file.
#include <algorithm>
#include <cmath>
#include <limits>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"
#include "picture_file_guards.h"

namespace {

constexpr std::size_t kControlBytes = 40;

using kelfuzz::Part;
using kelfuzz::ReadPart;

// Mostly the coordinate itself; now and then a value that has no place on a surface.
float ReadFloat(kelfuzz::Reader& in) {
  const std::uint8_t kind = in.Byte();
  switch (kind % 16) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return std::numeric_limits<float>::max();
    default: return static_cast<float>(in.Coord()) + (kind & 0x30) / 64.0f;
  }
}

void Blits(CKelGraphics& surface, CKelBitmap& bitmap, kelfuzz::Reader& in) {
  const Part a = ReadPart(in), b = ReadPart(in);
  surface.Draw(&bitmap, a.x, a.y);
  surface.Draw(&bitmap, a.sx, a.sy, a.alpha);
  surface.Draw(&bitmap, b.x, b.y, b.sx, b.sy, b.w, b.h);
  surface.Draw(&bitmap, b.y, b.x, b.sy, b.sx, b.h, b.w, b.alpha);
}

void GdiplusDraws(CKelGraphics& surface, CKelBitmap& bitmap, kelfuzz::Reader& in) {
  HDC memory = CreateCompatibleDC(nullptr);
  if (surface.GetBitmap() != nullptr) SelectObject(memory, surface.GetBitmap());
  surface.InitGraphics(memory);
  const Part a = ReadPart(in);
  surface.DrawImage(&bitmap, a.x, a.y);
  surface.DrawImage(&bitmap, a.sx, a.sy, a.w, a.h);
  surface.DrawImage(&bitmap, Gdiplus::Rect(a.y, a.x, a.h, a.w));
  float f[8];
  for (float& v : f) v = ReadFloat(in);
  surface.DrawImage(&bitmap, Gdiplus::RectF(f[0], f[1], f[2], f[3]), Gdiplus::RectF(f[4], f[5], f[6], f[7]));
  surface.DeleteGraphics();
  DeleteDC(memory);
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

  CKelBitmap bitmap;
  const std::uint8_t keyed = in.Byte();
  if (keyed & 1) bitmap.SetColorKey(in.Byte(), in.Byte(), in.Byte());
  bitmap.Init(file.WidePath());
  if ((bitmap.GetWidth() > 0) != (bitmap.GetHeight() > 0)) kelfuzz::Fail("bitmap", "half-empty picture");
  if (keyed & 2) bitmap.Init(file.WidePath());  // a second decode replaces the first

  CKelGraphics surface;
  const int surfaceWidth = in.Byte() % 40;
  surface.Init(surfaceWidth, in.Byte() % 40);
  Blits(surface, bitmap, in);
  surface.SetBackBitmap(&bitmap);
  surface.DrawBack();
  GdiplusDraws(surface, bitmap, in);
  return 0;
}
