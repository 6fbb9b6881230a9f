// CKelTga: reads uncompressed 32-bit TGA files. Only the width and height of the header are
// looked at; the pixel data starts at offset 18, bottom row first, four bytes a pixel (blue,
// green, red, alpha), and is stored top-down with the bytes in file order.
//
// Guarantees: the buffer never holds a byte the file did not supply except zeros, and it never
// costs much more than the file. A file that ends early keeps the header's size, its missing
// pixels transparent black (0), as long as that buffer is at most 1 MiB or at most twice the
// pixel bytes the file holds. A header that promises more than that keeps only the rows the
// file begins: the height becomes their number (the picture's bottom part, still bottom-up in
// the file) and the missing pixels of a last, partial row read 0. So a header that promises
// 65535 x 65535 pixels over a few bytes costs a few bytes. A file shorter than the header is a
// 0 x 0 picture.
#include <kelimage/CKelTga.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <kelimage/platform/keldiag.h>

namespace {

constexpr long kHeaderSize = 18;
// A truncated file keeps the header's size while its buffer stays this small...
constexpr std::size_t kTrustedBufferBytes = std::size_t{1} << 20;
// ...or while the file holds at least this share (1 / kTrustedShortfall) of the promised bytes.
constexpr std::size_t kTrustedShortfall = 2;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Bytes left from the current position to the end, or -1 when the file cannot tell.
long RemainingBytes(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0) return -1;
  return end < here ? -1 : end - here;
}

// Reads up to `height` rows of `width` pixels in file order; stops at the end of the file.
// A partial last row is kept, its missing bytes zero.
std::vector<std::uint32_t> ReadRows(std::FILE* file, std::size_t width, std::size_t height, long remaining) {
  std::vector<std::uint32_t> pixels;
  const std::size_t rowBytes = width * 4;
  if (remaining >= 0) {
    const std::size_t rowsInFile = (static_cast<std::size_t>(remaining) + rowBytes - 1) / rowBytes;
    pixels.reserve(std::min(height, rowsInFile) * width);
  }
  for (std::size_t row = 0; row < height; ++row) {
    const std::size_t start = pixels.size();
    pixels.resize(start + width);
    const std::size_t got = std::fread(&pixels[start], 1, rowBytes, file);
    if (got == 0) pixels.resize(start);
    if (got < rowBytes) break;
  }
  return pixels;
}

// Whether a buffer of the header's size may be allocated for a file with `remaining` pixel bytes.
bool KeepsHeaderSize(std::size_t width, std::size_t height, long remaining) {
  if (remaining < 0) return false;
  const std::size_t promised = width * height * 4;
  return promised <= kTrustedBufferBytes || promised <= static_cast<std::size_t>(remaining) * kTrustedShortfall;
}

void ReverseRows(std::vector<std::uint32_t>& pixels, std::size_t width) {
  const std::size_t rows = pixels.size() / width;
  for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + top * width, pixels.begin() + (top + 1) * width, pixels.begin() + bottom * width);
  }
}

// The header fields the reader does not follow: a kind other than uncompressed true colour,
// a depth other than 32 bits, rows stored from the top. Such a file is still read as
// uncompressed 32-bit rows, bottom row first; the log says why it looks wrong.
void LogKindNotDecoded(const char* path, const unsigned char* header) {
  if (!KelLogEnabled()) return;
  std::string kinds;
  auto add = [&kinds](const std::string& kind) { kinds += (kinds.empty() ? "" : ", ") + kind; };
  if (header[2] >= 9 && header[2] <= 11) add("compressed (image type " + std::to_string(header[2]) + ")");
  else if (header[2] != 2) add("image type " + std::to_string(header[2]));
  if (header[16] != 32) add(std::to_string(header[16]) + "-bit pixels");
  if ((header[17] & 0x20) != 0) add("top row first");
  if (kinds.empty()) return;
  KelLog("TGA file '%s' is %s: only uncompressed 32-bit files stored bottom row first are decoded", path,
         kinds.c_str());
}

}  // namespace

CKelTga::CKelTga() : buffer(nullptr), width(0), height(0) {}

CKelTga::CKelTga(const char* path) : CKelTga() { Init(path); }

CKelTga::CKelTga(const CKelTga& other) = default;

CKelTga::~CKelTga() = default;

// Takes the other picture's pixels and counts a change of its own.
CKelTga& CKelTga::operator=(const CKelTga& other) {
  buffer = other.buffer;
  width = other.width;
  height = other.height;
  storage = other.storage;
  ++edits;
  return *this;
}

// Every call counts as a change, a failed one too: the old pixels are gone either way.
bool CKelTga::Init(const char* path) {
  ++edits;
  storage.reset();
  buffer = nullptr;
  File file(path != nullptr ? std::fopen(path, "rb") : nullptr);
  if (!file) {
    if (path != nullptr && KelLogEnabled()) KelLog("TGA file '%s' not loaded: %s", path, std::strerror(errno));
    return false;
  }

  unsigned char header[kHeaderSize];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
    // A path that opens but cannot be read (a folder) is no file; a short file is an empty one.
    if (std::ferror(file.get())) {
      KelLog("TGA file '%s' not loaded: it cannot be read (a folder?)", path);
      return false;
    }
    KelLog("TGA file '%s' is shorter than its 18-byte header: an empty picture", path);
    width = height = 0;
    return true;
  }
  LogKindNotDecoded(path, header);
  width = static_cast<std::uint32_t>(header[12] | (header[13] << 8));
  height = static_cast<std::uint32_t>(header[14] | (header[15] << 8));
  if (width == 0 || height == 0) return true;

  const long remaining = RemainingBytes(file.get());
  std::vector<std::uint32_t> pixels = ReadRows(file.get(), width, height, remaining);
  if (KeepsHeaderSize(width, height, remaining)) pixels.resize(std::size_t{width} * height, 0u);
  height = static_cast<std::uint32_t>(pixels.size() / width);
  if (pixels.empty()) return true;
  ReverseRows(pixels, width);
  storage = std::make_shared<std::vector<std::uint32_t>>(std::move(pixels));
  buffer = storage->data();
  return true;
}
