// Files a host may hand over without checking them: empty files, folders, paths that cannot
// be opened, truncated and corrupt pictures of every kind. Each gives either the picture it
// holds or an empty one, and every draw form stays inside the surface; none crashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    starter_.GdiInit();
    dir_ = keltest::MakeTempDir("hostile");
    ASSERT_TRUE(surface_.Init(24, 16));
  }
  void TearDown() override { keltest::RemoveTree(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Paints the surface grey, runs `draw`, and returns whether any byte of the back buffer,
  // the row padding included, changed.
  template <typename Draw>
  bool Changes(Draw draw) {
    surface_.FillRectangle(0, 0, 24, 16, 90, 90, 90);
    const keltest::PixelView view = keltest::SurfacePixels(surface_);
    const Bytes before(view.bits, view.bits + view.Bytes());
    draw();
    return !std::equal(before.begin(), before.end(), view.bits);
  }

  // Every draw form of a bitmap; a picture that holds nothing must change nothing, neither
  // the back buffer nor the background that SetBackBitmap would fill.
  bool AnyBitmapDrawChanges(CKelBitmap& bitmap) {
    const bool blits = Changes([&] {
      surface_.Draw(&bitmap, 0, 0);
      surface_.Draw(&bitmap, 1, 1, 100);
      surface_.Draw(&bitmap, 0, 0, 0, 0, 8, 8);
      surface_.Draw(&bitmap, 2, 2, 0, 0, 8, 8, 7);
    });
    surface_.DrawBack();
    const keltest::PixelView view = keltest::SurfacePixels(surface_);
    const Bytes background(view.bits, view.bits + view.Bytes());
    surface_.SetBackBitmap(&bitmap);
    surface_.DrawBack();
    return blits || !std::equal(background.begin(), background.end(), view.bits);
  }

  // Pictures written by the platform's own encoders (6 x 5) and the committed GIF.
  std::vector<std::string> GoodPictures() {
    std::vector<std::uint8_t> rgb(6 * 5 * 3), rgba(6 * 5 * 4);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 5 + 3);
    keltest::WritePng(Path("good.png"), 6, 5, true, rgba);
    keltest::WriteBmp24(Path("good.bmp"), 6, 5, rgb);
    keltest::WriteJpeg(Path("good.jpg"), 6, 5, rgb);
    return {Path("good.png"), Path("good.bmp"), Path("good.jpg"), std::string(KEL_TEST_DATA_DIR) + "/tiny.gif"};
  }

  CKelGraphics starter_;
  CKelGraphics surface_;
  std::string dir_;
};

TEST_F(HostileFiles, TgaPathsThatHoldNoPicture) {
  WriteAll(Path("empty.tga"), {});
  const struct {
    std::string path;
    bool opens;
  } cases[] = {
      {Path("empty.tga"), true},             // opens, holds nothing
      {dir_, false},                          // a folder is no file
      {Path("absent/inner.tga"), false},      // inside a folder that does not exist
      {Path("absent.tga"), false},
  };
  for (const auto& c : cases) {
    CKelTga tga;
    EXPECT_EQ(tga.Init(c.path.c_str()), c.opens) << c.path;
    EXPECT_EQ(tga.GetBuffer(), nullptr) << c.path;
    EXPECT_EQ(tga.GetWidth() * tga.GetHeight(), 0u) << c.path;
    EXPECT_FALSE(Changes([&] {
      surface_.Draw(&tga, 0, 0);
      surface_.Draw(&tga, 0, 0, 0, 0, 4, 4);
      surface_.Draw(&tga, 0, 0, 0, 0, 4, 4, 200);
    })) << c.path;
  }
  CKelTga none;
  EXPECT_FALSE(none.Init(nullptr));
}

// The pixels a truncated file does not supply read as transparent black, so drawing the
// picture leaves the surface unchanged where they land, whatever the allocator left there.
TEST_F(HostileFiles, TruncatedTgaDrawsOnlyThePixelsItHolds) {
  Bytes file(18, 0);
  file[2] = 2, file[12] = 4, file[14] = 4, file[16] = 32;
  for (int i = 0; i < 6; ++i) file.insert(file.end(), {10, 20, 30, 255});  // the bottom row and a half
  file.insert(file.end(), {1, 2});                                          // half a pixel
  WriteAll(Path("short.tga"), file);
  CKelTga tga;
  ASSERT_TRUE(tga.Init(Path("short.tga").c_str()));
  ASSERT_EQ(tga.GetWidth(), 4u);
  ASSERT_EQ(tga.GetHeight(), 4u);
  surface_.FillRectangle(0, 0, 24, 16, 90, 90, 90);
  surface_.Draw(&tga, 3, 5);
  const keltest::PixelView view = keltest::SurfacePixels(surface_);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool fromFile = y == 3 || (y == 2 && x < 2);
      const std::uint8_t* p = view.At(3 + x, 5 + y);
      EXPECT_EQ(p[0], fromFile ? 10 : 90) << x << "," << y;
      EXPECT_EQ(p[2], fromFile ? 30 : 90) << x << "," << y;
    }
  }
}

TEST_F(HostileFiles, BitmapPathsThatHoldNoPicture) {
  WriteAll(Path("empty.png"), {});
  for (const std::string& path : {Path("empty.png"), dir_, Path("absent/inner.png"), Path("absent.png")}) {
    CKelBitmap bitmap(keltest::Widen(path).c_str(), 90, 90, 90);
    EXPECT_EQ(bitmap.GetWidth(), 0) << path;
    EXPECT_EQ(bitmap.GetHeight(), 0) << path;
    EXPECT_FALSE(AnyBitmapDrawChanges(bitmap)) << path;
  }
}

// Each good picture cut short at several points and with its first bytes spoiled: the
// decoder either still yields the picture's size or an empty picture, never half of one,
// and every draw form is safe.
TEST_F(HostileFiles, CorruptPicturesOfEveryKindAreWholeOrEmpty) {
  for (const std::string& good : GoodPictures()) {
    CKelBitmap original(keltest::Widen(good).c_str());
    ASSERT_GT(original.GetWidth(), 0) << good;
    const Bytes bytes = ReadAll(good);
    ASSERT_GT(bytes.size(), 16u) << good;
    std::vector<Bytes> spoiled;
    for (std::size_t cut : {std::size_t{1}, std::size_t{8}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
      spoiled.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes header = bytes;
    std::memset(header.data(), 0xFF, 8);
    spoiled.push_back(header);
    Bytes body = bytes;
    for (std::size_t i = bytes.size() / 4; i < bytes.size(); i += 3) body[i] ^= 0x5A;
    spoiled.push_back(body);

    for (std::size_t k = 0; k < spoiled.size(); ++k) {
      const std::string path = Path("spoiled" + std::to_string(k) + good.substr(good.rfind('.')));
      WriteAll(path, spoiled[k]);
      CKelBitmap bitmap(keltest::Widen(path).c_str());
      const bool whole = bitmap.GetWidth() == original.GetWidth() && bitmap.GetHeight() == original.GetHeight();
      const bool empty = bitmap.GetWidth() == 0 && bitmap.GetHeight() == 0;
      EXPECT_TRUE(whole || empty) << path << ": " << bitmap.GetWidth() << " x " << bitmap.GetHeight();
      const bool drew = AnyBitmapDrawChanges(bitmap);
      if (empty) {
        EXPECT_FALSE(drew) << path;
      }
    }
  }
}

// Found by fuzzing: a 20-byte BMP whose header promises 16,580,600 x 8 pixels kept the
// decoder and the conversion busy for seconds. Pictures wider or taller than the drawing
// backend's 32767 pixels are refused at once.
TEST_F(HostileFiles, BmpHeaderWiderThanTheBackendIsRefused) {
  const Bytes file = {0x42, 0x4d, 0xf6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
                      0x28, 0x00, 0x00, 0x00, 0xf8, 0xff, 0xfb, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00,
                      0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x32,
                      0x00, 0x78, 0x64, 0x00, 0x78, 0x96, 0x00, 0x78, 0xc8, 0x00, 0x78, 0xfa};
  WriteAll(Path("wide.bmp"), file);
  CKelBitmap bitmap(keltest::Widen(Path("wide.bmp")).c_str());
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_EQ(bitmap.GetHeight(), 0);
#if !defined(_WIN32)  // Wine answers InvalidParameter; Windows, as here, OutOfMemory for what it cannot decode
  EXPECT_EQ(bitmap.GetBitmap()->GetLastStatus(), Gdiplus::OutOfMemory);
#endif
  EXPECT_FALSE(AnyBitmapDrawChanges(bitmap));
}

// Within the per-side limit, a header may still promise far more pixels than any picture the
// library draws (10000 x 10000 over 70 bytes): the total is bounded, and the file is refused.
TEST_F(HostileFiles, BmpHeaderWithTooManyPixelsIsRefused) {
  Bytes file = {0x42, 0x4d, 0xf6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
                0x28, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x01, 0x00,
                0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x32};
  WriteAll(Path("vast.bmp"), file);
  CKelBitmap bitmap(keltest::Widen(Path("vast.bmp")).c_str());
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_EQ(bitmap.GetHeight(), 0);
#if !defined(_WIN32)  // Wine answers InvalidParameter; Windows, as here, OutOfMemory for what it cannot decode
  EXPECT_EQ(bitmap.GetBitmap()->GetLastStatus(), Gdiplus::OutOfMemory);
#endif
}

// Found by fuzzing: a scaled draw whose source origin was NaN left cairo's context in an
// error state that lost two objects. Non-finite or degenerate rectangles draw nothing (the
// sanitizer build's leak check at exit guards the rest).
TEST_F(HostileFiles, ScaledDrawWithNonFiniteRectanglesDrawsNothing) {
  keltest::WriteBmp24(Path("small.bmp"), 4, 4, Bytes(4 * 4 * 3, 200));
  CKelBitmap bitmap(keltest::Widen(Path("small.bmp")).c_str());
  ASSERT_EQ(bitmap.GetWidth(), 4);
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, surface_.GetBitmap());
  surface_.InitGraphics(memory);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Gdiplus::RectF sources[] = {{0, nan, 4, 4}, {nan, 0, 4, 4}, {0, 0, 0, 4}, {0, 0, inf, 4}, {0, 0, 4, nan}};
  for (const Gdiplus::RectF& source : sources) {
    EXPECT_FALSE(Changes([&] { surface_.DrawImage(&bitmap, Gdiplus::RectF(1, 1, 8, 8), source); }))
        << source.X << " " << source.Y << " " << source.Width << " " << source.Height;
  }
  surface_.DeleteGraphics();
  DeleteDC(memory);
}

}  // namespace
