// CKelTga: layout of the buffer, what the header does and does not govern, short and missing
// files, and shared ownership between copies.
#include <gtest/gtest.h>
#include <kelimage/CKelTga.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/image_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(int width, int height) {
  // An 18-byte TGA header: image type 2 at byte 2, little-endian width at 12–13 and height at
  // 14–15, 32 bits per pixel at byte 16 and 8 at byte 17, which leaves the origin bit clear, so
  // rows are stored bottom first.
  Bytes header(18, 0);
  header[2] = 2;
  header[12] = static_cast<std::uint8_t>(width & 0xFF), header[13] = static_cast<std::uint8_t>(width >> 8);
  header[14] = static_cast<std::uint8_t>(height & 0xFF), header[15] = static_cast<std::uint8_t>(height >> 8);
  header[16] = 32, header[17] = 8;
  return header;
}

// Pixel n of the file: bytes n*4+1 .. n*4+4, so every byte tells where it came from.
Bytes FilePixels(int count) {
  Bytes data;
  // Byte i holds i + 1, kept to its low 8 bits, so in the small files used here every byte is
  // distinct and nonzero.
  for (int i = 0; i < count * 4; ++i) data.push_back(static_cast<std::uint8_t>(i + 1));
  return data;
}

std::uint32_t FilePixel(int n) {
  const std::uint32_t b = static_cast<std::uint32_t>(n * 4 + 1);
  // The same four bytes read as a little-endian 32-bit value; for example, n = 2 gives bytes 9,
  // 10, 11, 12, which is 0x0C0B0A09.
  return b | (b + 1) << 8 | (b + 2) << 16 | (b + 3) << 24;
}

class TgaFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = keltest::MakeTempDir("tga"); }
  void TearDown() override { keltest::RemoveTree(dir_); }

  std::string Write(const Bytes& header, const Bytes& data) {
    // The running counter gives every call its own file, so one test can write several.
    const std::string path = dir_ + "/picture" + std::to_string(files_++) + ".tga";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(header.data(), 1, header.size(), file);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
    return path;
  }

  std::string dir_;
  int files_ = 0;
};

TEST_F(TgaFile, BottomRowFirstInFileBecomesTopDownBuffer) {
  CKelTga tga;
  ASSERT_TRUE(tga.Init(Write(Header(2, 2), FilePixels(4)).c_str()));
  ASSERT_EQ(tga.GetWidth(), 2u);
  ASSERT_EQ(tga.GetHeight(), 2u);
  const std::uint32_t* buffer = tga.GetBuffer();
  // The file's first row is the bottom one: file pixels 2 and 3 form buffer row 0, and 0 and 1
  // form buffer row 1.
  EXPECT_EQ(buffer[0], FilePixel(2));
  EXPECT_EQ(buffer[1], FilePixel(3));
  EXPECT_EQ(buffer[2], FilePixel(0));
  EXPECT_EQ(buffer[3], FilePixel(1));
}

TEST_F(TgaFile, PixelBytesKeepFileOrderBlueGreenRedAlpha) {
  CKelTga tga(Write(Header(1, 1), {10, 20, 30, 40}).c_str());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(tga.GetBuffer());
  EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{10, 20, 30, 40}));
  EXPECT_EQ(tga.GetBuffer()[0] >> 24, 40u);
  EXPECT_EQ(tga.GetBuffer()[0] & 0xFF, 10u);
}

TEST_F(TgaFile, HeaderFieldsOtherThanSizeChangeNothing) {
  // The offsets are ID length, colour map type, image type, bits per pixel and descriptor. Even a
  // nonzero ID length does not move where pixels start, and the layout stays 32-bit and bottom
  // first; for the 3 × 2 picture, buffer[0] is file pixel 3 and buffer[5] is file pixel 2.
  const int offsets[] = {0, 1, 2, 16, 17};
  for (int offset : offsets) {
    Bytes header = Header(3, 2);
    header[offset] = 0xC9;
    Bytes data = FilePixels(6);
    data.insert(data.end(), {0xEE, 0xEE, 0xEE});  // a footer is not read
    CKelTga tga(Write(header, data).c_str());
    ASSERT_EQ(tga.GetWidth() * tga.GetHeight(), 6u) << "offset " << offset;
    EXPECT_EQ(tga.GetBuffer()[0], FilePixel(3)) << "offset " << offset;
    EXPECT_EQ(tga.GetBuffer()[5], FilePixel(2)) << "offset " << offset;
  }
}

TEST_F(TgaFile, ZeroWidthOrHeightIsAnEmptyPicture) {
  for (auto size : {std::pair<int, int>{0, 5}, {5, 0}, {0, 0}}) {
    CKelTga tga;
    // Init succeeds, allocates nothing and keeps the zero and nonzero sizes exactly as the header
    // gives them.
    EXPECT_TRUE(tga.Init(Write(Header(size.first, size.second), FilePixels(4)).c_str()));
    EXPECT_EQ(tga.GetBuffer(), nullptr);
    EXPECT_EQ(tga.GetWidth(), static_cast<unsigned long>(size.first));
    EXPECT_EQ(tga.GetHeight(), static_cast<unsigned long>(size.second));
  }
}

TEST_F(TgaFile, MissingFileFailsAndKeepsTheEarlierSize) {
  CKelTga fresh;
  EXPECT_FALSE(fresh.Init((dir_ + "/none.tga").c_str()));
  EXPECT_EQ(fresh.GetBuffer(), nullptr);
  EXPECT_EQ(fresh.GetWidth(), 0u);
  EXPECT_EQ(fresh.GetHeight(), 0u);

  CKelTga loaded(Write(Header(3, 2), FilePixels(6)).c_str());
  // A failed Init on a loaded picture frees its pixels but keeps the 3 × 2 size reported before.
  EXPECT_FALSE(loaded.Init((dir_ + "/none.tga").c_str()));
  EXPECT_EQ(loaded.GetBuffer(), nullptr);
  EXPECT_EQ(loaded.GetWidth(), 3u);
  EXPECT_EQ(loaded.GetHeight(), 2u);
  EXPECT_FALSE(loaded.Init(nullptr));
}

// A short file keeps the header's size; what it does not supply reads transparent black.
TEST_F(TgaFile, TruncatedFileKeepsItsSizeAndZeroFillsWhatIsMissing) {
  Bytes data = FilePixels(8);
  // 30 bytes for a 3 × 4 picture: file rows 0 and 1 are whole, row 2 holds pixel 6 and the first
  // two bytes of pixel 7, and row 3 is absent.
  data.resize(data.size() - 2);  // file row 2 holds one whole pixel and half of another
  CKelTga tga(Write(Header(3, 4), data).c_str());
  ASSERT_EQ(tga.GetWidth(), 3u);
  ASSERT_EQ(tga.GetHeight(), 4u);
  const std::uint32_t* buffer = tga.GetBuffer();
  // File row 3 is buffer row 0, so all three of its pixels are zero.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer[i], 0u) << "top row, never in the file";
  EXPECT_EQ(buffer[3], FilePixel(6));
  // Only the two bytes present survive, which are the low 16 bits of pixel 7; pixel 8 is zero.
  EXPECT_EQ(buffer[4], FilePixel(7) & 0xFFFFu);
  EXPECT_EQ(buffer[5], 0u);
  // Buffer row 2 is file row 1 and starts with file pixel 3; buffer row 3 is file row 0 and ends
  // with file pixel 2.
  EXPECT_EQ(buffer[6], FilePixel(3));
  EXPECT_EQ(buffer[11], FilePixel(2));
}

TEST_F(TgaFile, HugeHeaderOverFewBytesAllocatesByTheFile) {
  // The height shrinks to the rows the data reaches: 8 bytes begin one 65535-pixel row, so height
  // becomes 1 while the width stays. The rest of that row is zero.
  CKelTga tga(Write(Header(65535, 65535), FilePixels(2)).c_str());
  ASSERT_EQ(tga.GetWidth(), 65535u);
  ASSERT_EQ(tga.GetHeight(), 1u);
  EXPECT_EQ(tga.GetBuffer()[1], FilePixel(1));
  EXPECT_EQ(tga.GetBuffer()[65534], 0u);

  // With no pixel bytes at all, no row is reached, so the height is 0 and there is no buffer.
  CKelTga headerOnly(Write(Header(65535, 65535), {}).c_str());
  EXPECT_EQ(headerOnly.GetBuffer(), nullptr);
  EXPECT_EQ(headerOnly.GetHeight(), 0u);
}

TEST_F(TgaFile, FileShorterThanHeaderIsEmpty) {
  CKelTga tga;
  // Five bytes cannot hold a header; Init still succeeds and leaves the picture empty with size 0
  // × 0.
  EXPECT_TRUE(tga.Init(Write({0, 0, 2, 0, 0}, {}).c_str()));
  EXPECT_EQ(tga.GetBuffer(), nullptr);
  EXPECT_EQ(tga.GetWidth(), 0u);
  EXPECT_EQ(tga.GetHeight(), 0u);
}

// Copies refer to the same pixels; each buffer is released once, by the last owner
// (the sanitizer build turns a double release or a leak into a failure).
TEST_F(TgaFile, CopiesShareTheBufferAndOutliveTheOriginal) {
  const std::string path = Write(Header(2, 2), FilePixels(4));
  CKelTga assigned(path.c_str());
  {
    CKelTga original(path.c_str());
    CKelTga copy(original);
    // Copy construction shares the pointer rather than duplicating the pixels.
    EXPECT_EQ(copy.GetBuffer(), original.GetBuffer());
    assigned = original;
    CKelTga& alias = assigned;
    assigned = alias;  // self-assignment keeps the buffer
    EXPECT_EQ(assigned.GetBuffer(), original.GetBuffer());
    // Re-initialising the original gives it a new buffer, while the copy keeps the old one.
    original.Init(path.c_str());
    EXPECT_NE(original.GetBuffer(), copy.GetBuffer());
  }
  // The shared buffer outlives the original and the copy because assigned still refers to it.
  EXPECT_EQ(assigned.GetBuffer()[0], FilePixel(2));
  CKelTga empty;
  // Assigning an empty picture releases assigned's share and leaves it with no buffer.
  assigned = empty;
  EXPECT_EQ(assigned.GetBuffer(), nullptr);
}

}  // namespace
