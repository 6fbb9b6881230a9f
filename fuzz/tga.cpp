// The TGA reader under any bytes, then the three TGA blits of what it read onto a small
// surface at fuzzed places, sizes and alphas.
//
// What is read is checked against the file: the width is the header's; the height is the
// header's, or the rows the file begins when the header promises far more than the file
// holds; every buffer byte is the file's byte or, past its end, 0; a picture without pixels
// has no buffer.
//
// Input: a control block of kControlBytes (surface size, then per blit its operands, read as
// in kelfuzz::Reader), then the file's bytes. An input shorter than the block is an empty file.
#include <algorithm>
#include <cstring>
#include <vector>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"

namespace {

constexpr std::size_t kControlBytes = 40;
constexpr std::size_t kHeaderBytes = 18;

void CheckPicture(CKelTga& tga, const std::uint8_t* file, std::size_t size) {
  if (size < kHeaderBytes) {
    if (tga.GetWidth() != 0 || tga.GetHeight() != 0 || tga.GetBuffer() != nullptr)
      kelfuzz::Fail("tga", "a file shorter than the header gave a picture");
    return;
  }
  const std::size_t width = file[12] | (file[13] << 8);
  const std::size_t headerHeight = file[14] | (file[15] << 8);
  const std::size_t pixelBytes = size - kHeaderBytes;
  // An empty size is kept as the header gives it. Otherwise a short file keeps the header's
  // size (missing pixels 0) while that buffer is at most 1 MiB or at most twice the pixel bytes
  // it holds; beyond that the height is cut to the rows the file begins.
  std::size_t height = headerHeight;
  const std::size_t promised = width * headerHeight * 4;
  if (width != 0 && promised > (std::size_t{1} << 20) && promised > pixelBytes * 2)
    height = std::min(headerHeight, (pixelBytes + width * 4 - 1) / (width * 4));
  if (tga.GetWidth() != width) kelfuzz::Fail("tga", "width differs from the header");
  if (tga.GetHeight() != height) kelfuzz::Fail("tga", "height is not the rows the file begins");
  if ((width * height == 0) != (tga.GetBuffer() == nullptr)) kelfuzz::Fail("tga", "buffer presence wrong");
  if (width * height == 0) return;

  const auto* got = reinterpret_cast<const std::uint8_t*>(tga.GetBuffer());
  const std::size_t rowBytes = width * 4;
  for (std::size_t row = 0; row < height; ++row) {
    const std::size_t fileOffset = kHeaderBytes + (height - 1 - row) * rowBytes;
    const std::size_t inFile = fileOffset >= size ? 0 : std::min(rowBytes, size - fileOffset);
    const std::uint8_t* line = got + row * rowBytes;
    if (std::memcmp(line, file + fileOffset, inFile) != 0) kelfuzz::Fail("tga", "buffer byte differs from the file");
    if (std::any_of(line + inFile, line + rowBytes, [](std::uint8_t b) { return b != 0; }))
      kelfuzz::Fail("tga", "a pixel past the end of the file is not 0");
  }
}

using kelfuzz::Part;
using kelfuzz::ReadPart;

void DrawAll(CKelGraphics& surface, CKelTga& tga, kelfuzz::Reader& in) {
  const Part whole = ReadPart(in);
  surface.Draw(&tga, whole.x, whole.y);
  for (int k = 0; k < 2; ++k) {
    const Part a = ReadPart(in), b = ReadPart(in);
    surface.Draw(&tga, a.x, a.y, a.sx, a.sy, a.w, a.h);
    surface.Draw(&tga, b.x, b.y, b.sx, b.sy, b.w, b.h, b.alpha);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kelfuzz::MemoryFile file;
  const std::size_t control = std::min(size, kControlBytes);
  kelfuzz::Reader in(data, control);
  file.Write(data + control, size - control);

  CKelTga tga;
  if (!tga.Init(file.Path())) kelfuzz::Fail("tga", "an existing file did not open");
  CheckPicture(tga, data + control, size - control);

  CKelGraphics surface;
  const int surfaceWidth = in.Byte() % 40;
  surface.Init(surfaceWidth, in.Byte() % 40);
  DrawAll(surface, tga, in);

  // A second read into the same object replaces the picture; a failed one leaves no buffer.
  if (tga.Init("/nonexistent/kelfuzz.tga") || tga.GetBuffer() != nullptr) kelfuzz::Fail("tga", "missing file read");
  surface.Draw(&tga, 0, 0);
  return 0;
}
