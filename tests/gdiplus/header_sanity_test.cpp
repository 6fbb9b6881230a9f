// Files whose headers would make the picture loader buffer or allocate far more than they hold
// (hundreds of megabytes for a hundred bytes) are refused before it sees them; files the rules
// must not touch still load as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <kelimage/platform/gdiplus.h>
#include <support/image_files.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
Bytes Joined(Bytes first, const Bytes& second) {
  Append(first, second);
  return first;
}

struct BmpFields {
  std::uint32_t infoSize = 40;
  std::uint16_t depth = 24;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::int64_t dataOffset = -1;  // -1: right after the headers and the colour table
  Bytes colourTable;
  Bytes pixels;
};

// A 2 x 2 BMP with the given fields; an info header size over 40 is stated, not written.
Bytes Bmp(const BmpFields& f) {
  Bytes info;
  Put32(info, f.infoSize);
  if (f.infoSize == 12) {
    Put16(info, 2), Put16(info, 2), Put16(info, 1), Put16(info, f.depth);
  } else {
    Put32(info, 2), Put32(info, 2), Put16(info, 1), Put16(info, f.depth), Put32(info, f.compression);
    for (std::uint32_t v : {0u, 2835u, 2835u, f.coloursUsed, 0u}) Put32(info, v);
  }
  const std::uint32_t offset = f.dataOffset >= 0 ? std::uint32_t(f.dataOffset) : 14 + info.size() + f.colourTable.size();
  Bytes file = {'B', 'M'};
  Put32(file, 14 + info.size() + f.colourTable.size() + f.pixels.size());
  Put32(file, 0);
  Put32(file, offset);
  Append(file, info);
  Append(file, f.colourTable);
  Append(file, f.pixels);
  return file;
}

// 8 bits a pixel, two colours (blue, red), rows of 4 bytes: red blue / blue red, bottom-up.
BmpFields TwoColourBmp() {
  BmpFields f;
  f.depth = 8;
  f.coloursUsed = 2;
  f.colourTable = {255, 0, 0, 0, 0, 0, 255, 0};
  f.pixels = {0, 1, 0, 0, 1, 0, 0, 0};
  return f;
}

// A GIF with a 12 x 3 screen, a two-colour global table, the given blocks, then one frame of
// `width` x `height` whose data is a clear code and an end code.
Bytes Gif(std::uint16_t width, std::uint16_t height, const Bytes& blocksBefore = {}) {
  Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(file, 12), Put16(file, 3);
  Append(file, {0x80, 0, 0, 10, 20, 30, 200, 210, 220});
  Append(file, blocksBefore);
  file.push_back(',');
  Put16(file, 0), Put16(file, 0), Put16(file, width), Put16(file, height);
  Append(file, {0, 2, 2, 0x4C, 0x01, 0, ';'});
  return file;
}

const Bytes kGraphicControl = {'!', 0xF9, 4, 0, 0, 0, 0, 0};
const Bytes kLoopForever = {'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
// A comment whose text reads like the descriptor of a 20000 x 20000 frame.
const Bytes kCommentLikeAFrame = {'!', 0xFE, 10, ',', 0, 0, 0, 0, 0x20, 0x4E, 0x20, 0x4E, 0x80, 0};

class HeaderSanity : public ::testing::Test {
 protected:
  void SetUp() override {
    keltest::StartGdiplus();
    dir_ = keltest::MakeTempDir("gdip-header");
  }
  void TearDown() override { keltest::RemoveTree(dir_); }

  // Writes `bytes` and decodes them; returns the status, and the size in `width` x `height`.
  Status Load(const Bytes& bytes, UINT* width, UINT* height) {
    const std::string path = dir_ + "/picture";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Bitmap bitmap(keltest::Widen(path).c_str());
    *width = bitmap.GetWidth();
    *height = bitmap.GetHeight();
    return bitmap.GetLastStatus();
  }

  std::string dir_;
};

BmpFields With(BmpFields f, void (*change)(BmpFields&)) {
  change(f);
  return f;
}

TEST_F(HeaderSanity, FilesThatPromiseMoreThanTheyHoldAreRefused) {
  const struct {
    const char* what;
    Bytes file;
    Status status;
  } cases[] = {
      {"BMP info header of 300 MB", Bmp(With(TwoColourBmp(), [](BmpFields& f) { f.infoSize = 300000000; })),
       UnknownImageFormat},
      {"BMP colour table of 2^32 - 16 colours",
       Bmp(With(TwoColourBmp(), [](BmpFields& f) { f.coloursUsed = 0xFFFFFFF0u; })), UnknownImageFormat},
      {"BMP colour table cut short", Bmp(With(TwoColourBmp(), [](BmpFields& f) {
         f.coloursUsed = 256;
         f.pixels.clear();
       })),
       UnknownImageFormat},
      {"24-bit BMP pixel data past the end", Bmp(With(BmpFields{}, [](BmpFields& f) {
         f.dataOffset = 300000000;
         f.pixels.assign(16, 90);
       })),
       UnknownImageFormat},
      {"OS/2 24-bit BMP pixel data past the end", Bmp(With(BmpFields{}, [](BmpFields& f) {
         f.infoSize = 12;
         f.dataOffset = 100;
         f.pixels.assign(16, 90);
       })),
       UnknownImageFormat},
      // Found by fuzzing: the loader set aside 440 MB for the frame and aborted the process
      // when that failed.
      {"GIF frame of 12423 x 35465 on a 12 x 3 screen", Gif(12423, 35465), OutOfMemory},
      {"two-colour BMP with its pixel data past the end",
       Bmp(With(TwoColourBmp(), [](BmpFields& f) { f.dataOffset = 300000000; })), UnknownImageFormat},
      {"GIF frame of 20000 x 20000 after extensions", Gif(20000, 20000, Joined(kGraphicControl, kLoopForever)),
       OutOfMemory},
  };
  for (const auto& c : cases) {
    UINT width = 1, height = 1;
    EXPECT_EQ(Load(c.file, &width, &height), c.status) << c.what;
    EXPECT_EQ(width, 0u) << c.what;
    EXPECT_EQ(height, 0u) << c.what;
  }
}

TEST_F(HeaderSanity, FilesTheRulesDoNotReachLoadAsBefore) {
  const struct {
    const char* what;
    Bytes file;
    UINT width, height;
  } cases[] = {
      {"two-colour BMP", Bmp(TwoColourBmp()), 2, 2},
      {"OS/2 24-bit BMP", Bmp(With(BmpFields{}, [](BmpFields& f) {
         f.infoSize = 12;
         f.pixels.assign(16, 90);
       })),
       2, 2},
      // BI_BITFIELDS pixels follow the masks, whatever the offset says.
      {"16-bit BI_BITFIELDS BMP with its pixel offset past the end", Bmp(With(BmpFields{}, [](BmpFields& f) {
         f.depth = 16;
         f.compression = 3;
         f.dataOffset = 300000000;
         f.colourTable = {0, 0x7C, 0, 0, 0xE0, 0x03, 0, 0, 0x1F, 0, 0, 0};  // the masks
         f.pixels.assign(8, 90);
       })),
       2, 2},
      {"GIF frame larger than its screen", Gif(300, 200, kGraphicControl), 12, 3},
      {"GIF comment that reads like a vast frame", Gif(4, 3, kCommentLikeAFrame), 12, 3},
  };
  for (const auto& c : cases) {
    UINT width = 0, height = 0;
    EXPECT_EQ(Load(c.file, &width, &height), Ok) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
  }
}

}  // namespace
