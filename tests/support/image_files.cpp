// Test pictures: TGA and BMP written byte by byte, scratch folders. PNG and JPEG go through
// the platform's encoders (picture_writer_*.cpp).
#include "support/image_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace keltest {
namespace {

// Least significant byte first: 0x1234 writes 0x34, then 0x12.
void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low 16 bits go first, which gives a little-endian 32-bit value.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

// Throws runtime_error when the file cannot be opened for binary writing.
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

// create_directory reports whether it made the folder, so two tests never share one.
std::string MakeTempDir(const std::string& tag) {
  // Random names are tried up to 100 times; create_directory returns false when the folder already
  // exists or cannot be made, and after 100 such failures this throws.
  std::random_device entropy;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir = base / ("kelimage-" + tag + "-" + std::to_string(entropy()));
    std::error_code error;
    if (std::filesystem::create_directory(dir, error)) return dir.string();
  }
  throw std::runtime_error("cannot make a temporary folder for " + tag);
}

// The error code absorbs failures, so a missing path does not throw.
void RemoveTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void WriteTga32(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgraTopDown) {
  // A 12-byte TGA header: no ID field, no colour map, image type 2 (uncompressed true-colour) and
  // origin 0, 0.
  std::vector<std::uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Width and height are written as 16-bit little-endian values; anything above 65535 loses its
  // high bits.
  PutLe16(out, static_cast<unsigned>(width));
  PutLe16(out, static_cast<unsigned>(height));
  out.push_back(32);
  out.push_back(8);  // 8 alpha bits, origin bottom left
  // Rows go out in reverse order, last top-down row first, which matches the bottom-left origin.
  for (int row = height - 1; row >= 0; --row) {
    auto first = bgraTopDown.begin() + static_cast<std::ptrdiff_t>(row) * width * 4;
    out.insert(out.end(), first, first + width * 4);
  }
  WriteAll(path, out);
}

void WriteBmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgrTopDown) {
  // Each row is padded up to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded to 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out = {'B', 'M'};
  // The file size is the 54 header bytes (14 for the file header, 40 for the info header) plus the
  // padded pixel bytes.
  PutLe32(out, 54 + imageBytes);
  PutLe32(out, 0);
  PutLe32(out, 54);
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(width));
  PutLe32(out, static_cast<std::uint32_t>(height));
  // One plane, 24 bits per pixel, compression 0 (none).
  PutLe16(out, 1);
  PutLe16(out, 24);
  PutLe32(out, 0);
  PutLe32(out, imageBytes);
  // The resolution is 2835 pixels per metre on both axes, followed by zero used and zero important
  // colours.
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  for (int row = height - 1; row >= 0; --row) {
    auto first = bgrTopDown.begin() + static_cast<std::ptrdiff_t>(row) * width * 3;
    out.insert(out.end(), first, first + width * 3);
    // Zero bytes fill the row up to rowBytes.
    out.resize(out.size() + static_cast<size_t>(rowBytes - width * 3), 0);
  }
  WriteAll(path, out);
}

// Each char is widened on its own, so only single-byte characters keep their meaning.
std::wstring Widen(const std::string& path) { return std::wstring(path.begin(), path.end()); }

}  // namespace keltest
