// Pictures from files: every format decodes to the expected pixels, in the format its
// alpha calls for; locks convert; bad files and bad calls fail cleanly.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <fstream>

#include <kelimage/platform/gdiplus.h>
#include <support/image_files.h>

#include "canvas.h"

using namespace Gdiplus;

namespace {

// Each test starts GDI+ and gets a fresh temporary directory, which is removed with its contents
// afterwards; Path joins a file name onto it.
class BitmapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    keltest::StartGdiplus();
    dir_ = keltest::MakeTempDir("gdip-bitmap");
  }
  void TearDown() override { keltest::RemoveTree(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// 4 x 3 pixels, R, G, B[, A], with distinct colours (or, for lossy formats, one colour);
// alpha varies when asked.
std::vector<std::uint8_t> Sample(bool alpha, bool flat = false) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      if (flat) {
        // The flat case pushes three bytes per pixel and never an alpha byte, so it only matches
        // callers that pass alpha false.
        px.insert(px.end(), {200, 120, 40});
        continue;
      }
      // Worked pixel (2, 1): red 130, green 120, blue 90, alpha 183. Column 0 gets alpha 0, so
      // every format's transparent-pixel handling is exercised.
      px.push_back(std::uint8_t(x * 60 + 10));
      px.push_back(std::uint8_t(y * 100 + 20));
      px.push_back(std::uint8_t((x + y) * 30));
      if (alpha) px.push_back(std::uint8_t(x == 0 ? 0 : 64 * x + 55));
    }
  return px;
}

void SaveWithPixbuf(const std::string& path, const char* type, bool alpha, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
  // The pixbuf's rows may be padded past width * channels, so each row is copied on its own to its
  // rowstride offset.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < height; ++y)
    std::copy(rgba.begin() + y * width * channels, rgba.begin() + (y + 1) * width * channels,
              gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf));
  GError* error = nullptr;
  ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), type, &error, nullptr)) << (error ? error->message : "");
  g_object_unref(pixbuf);
}

// Compares the bitmap (locked as 32bppARGB) with R, G, B[, A] pixels, within `tolerance`.
void ExpectPixels(Bitmap& bitmap, int width, int height, const std::vector<std::uint8_t>& rgba, bool alpha,
                  int tolerance) {
  ASSERT_EQ(bitmap.GetWidth(), UINT(width));
  ASSERT_EQ(bitmap.GetHeight(), UINT(height));
  BitmapData data;
  Rect all(0, 0, width, height);
  // A 32bppARGB lock gives bytes blue, green, red, alpha, which is why got[2] is compared with the
  // wanted red and got[0] with blue.
  ASSERT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* got = static_cast<std::uint8_t*>(data.Scan0) + y * data.Stride + x * 4;
      const std::uint8_t* want = &rgba[(y * width + x) * channels];
      // Without alpha in the sample, every decoded pixel must be fully opaque.
      const int a = alpha ? want[3] : 255;
      EXPECT_EQ(got[3], a) << x << "," << y;
      if (a == 0) continue;  // colour of a fully transparent pixel is not kept by every format
      EXPECT_NEAR(got[2], want[0], tolerance) << x << "," << y;
      EXPECT_NEAR(got[1], want[1], tolerance) << x << "," << y;
      EXPECT_NEAR(got[0], want[2], tolerance) << x << "," << y;
    }
  bitmap.UnlockBits(&data);
}

// The tolerance is per channel; a nonzero one also selects the one-colour sample in the test
// below.
struct FormatCase {
  const char* type;
  const char* file;
  bool alpha;
  int tolerance;
};

TEST_F(BitmapFiles, EachFormatDecodesToItsPixels) {
  const FormatCase cases[] = {
      {"png", "opaque.png", false, 0}, {"png", "alpha.png", true, 0},  {"bmp", "plain.bmp", false, 0},
      {"tiff", "plain.tif", false, 0}, {"ico", "icon.ico", true, 0},
      {"jpeg", "photo.jpg", false, 3},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Only the JPEG case has a nonzero tolerance, so only it is written and checked with the flat
    // sample.
    const auto pixels = Sample(c.alpha, c.tolerance > 0);
    SaveWithPixbuf(Path(c.file), c.type, c.alpha, 4, 3, pixels);
    Bitmap bitmap(keltest::Widen(Path(c.file)).c_str());
    EXPECT_EQ(bitmap.GetLastStatus(), Ok);
    // Files saved with alpha must decode to 32bppARGB and all others to 24bppRGB.
    EXPECT_EQ(bitmap.GetPixelFormat(), c.alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
    ExpectPixels(bitmap, 4, 3, pixels, c.alpha, c.tolerance);
  }
}

TEST_F(BitmapFiles, BmpFromTheSupportWriterAndCommittedGif) {
  // The expected list below is these bytes with each pixel's first and third bytes swapped,
  // because ExpectPixels takes red, green, blue.
  std::vector<std::uint8_t> bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
  keltest::WriteBmp24(Path("w.bmp"), 2, 2, bgr);
  Bitmap bmp(keltest::Widen(Path("w.bmp")).c_str());
  ExpectPixels(bmp, 2, 2, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}, false, 0);
  EXPECT_EQ(bmp.GetPixelFormat(), PixelFormat24bppRGB);

  // 3 x 2, red green blue / white black transparent.
  const std::string gif = std::string(KEL_TEST_DATA_DIR) + "/tiny.gif";
  Bitmap decoded(keltest::Widen(gif).c_str());
  ASSERT_EQ(decoded.GetLastStatus(), Ok);
  // The sixth pixel has alpha 0, so only its alpha is checked, not its black colour.
  ExpectPixels(decoded, 3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0},
               true, 0);
}

TEST_F(BitmapFiles, MissingOrBrokenFilesGiveAnEmptyPicture) {
  // Text written under a picture's name must give UnknownImageFormat, while a missing file and a
  // directory both give InvalidParameter.
  std::ofstream(Path("broken.png")) << "not a picture at all";
  const struct {
    std::string path;
    Status status;
  } cases[] = {{Path("absent.png"), InvalidParameter}, {Path("broken.png"), UnknownImageFormat}, {dir_, InvalidParameter}};
  for (const auto& c : cases) {
    Bitmap bitmap(keltest::Widen(c.path).c_str());
    EXPECT_EQ(bitmap.GetLastStatus(), c.status) << c.path;
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    EXPECT_EQ(bitmap.GetHeight(), 0u);
    BitmapData data;
    // An empty picture has nothing to lock, so any status except Ok passes.
    EXPECT_NE(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  }
}

// Only what the platform's picture loader decodes is read: a TGA (and the other formats
// the image loader would know) is refused like an unknown file, whatever its content.
TEST_F(BitmapFiles, FormatsThePlatformDoesNotDecodeAreRefused) {
  // 2 x 2 pixels at 4 bytes each make the 16 bytes, all 200.
  keltest::WriteTga32(Path("picture.tga"), 2, 2, std::vector<std::uint8_t>(16, 200));
  SaveWithPixbuf(Path("picture.xpm.png"), "png", false, 4, 3, Sample(false));
  // This is a well-formed XPM, and it must still be refused.
  std::ofstream(Path("picture.xpm")) << "/* XPM */\nstatic char * x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n";
  for (const char* name : {"picture.tga", "picture.xpm"}) {
    Bitmap bitmap(keltest::Widen(Path(name)).c_str());
    EXPECT_EQ(bitmap.GetLastStatus(), UnknownImageFormat) << name;
    EXPECT_EQ(bitmap.GetWidth(), 0u) << name;
  }
  Bitmap png(keltest::Widen(Path("picture.xpm.png")).c_str());  // the content decides, not the name
  EXPECT_EQ(png.GetLastStatus(), Ok);
}

TEST_F(BitmapFiles, ResolutionComesFromTheFileOr96) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 12);
  gdk_pixbuf_fill(pixbuf, 0x336699FFu);
  // Different horizontal and vertical values let the test tell the two resolutions apart.
  ASSERT_TRUE(gdk_pixbuf_save(pixbuf, Path("48dpi.png").c_str(), "png", nullptr, "x-dpi", "48", "y-dpi", "72", nullptr));
  ASSERT_TRUE(gdk_pixbuf_save(pixbuf, Path("plain.png").c_str(), "png", nullptr, nullptr));
  g_object_unref(pixbuf);
  Bitmap stated(keltest::Widen(Path("48dpi.png")).c_str());
  EXPECT_NEAR(stated.GetHorizontalResolution(), 48.0, 0.05);
  EXPECT_NEAR(stated.GetVerticalResolution(), 72.0, 0.05);
  Bitmap plain(keltest::Widen(Path("plain.png")).c_str());
  // A file that states no resolution reads as 96, and so does a picture made in memory.
  EXPECT_EQ(plain.GetHorizontalResolution(), 96.0f);
  Bitmap made(4, 4, PixelFormat24bppRGB);
  EXPECT_EQ(made.GetVerticalResolution(), 96.0f);
  // A zero resolution is refused.
  EXPECT_EQ(made.SetResolution(0.0f, 96.0f), InvalidParameter);
}

TEST(BitmapLock, ConvertsBetweenFormatsAndWritesBack) {
  keltest::StartGdiplus();
  Bitmap bitmap(3, 2, PixelFormat32bppARGB);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  BitmapData data;
  ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  auto* p = static_cast<std::uint8_t*>(data.Scan0);
  // The first pixel is half transparent and the third is fully transparent.
  const std::uint8_t argb[] = {10, 20, 30, 128, 40, 50, 60, 255, 70, 80, 90, 0};  // B, G, R, A
  std::copy(argb, argb + 12, p);
  bitmap.UnlockBits(&data);

  Rect row(0, 0, 3, 1);
  ASSERT_EQ(bitmap.LockBits(&row, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  p = static_cast<std::uint8_t*>(data.Scan0);
  // A 24-bit read drops only the alpha byte and keeps the colour bytes unchanged, even those of
  // the alpha 0 pixel. The 9-byte row still gets a stride that is a multiple of 4.
  EXPECT_EQ(std::vector<int>(p, p + 9), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(data.Stride % 4, 0);
  bitmap.UnlockBits(&data);

  ASSERT_EQ(bitmap.LockBits(&row, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
  p = static_cast<std::uint8_t*>(data.Scan0);
  // Premultiplying scales each colour by alpha / 255: 10, 20 and 30 at alpha 128 become 5, 10 and
  // 15. The opaque pixel is unchanged, and the alpha 0 pixel becomes all zeros.
  EXPECT_EQ(std::vector<int>(p, p + 12), (std::vector<int>{5, 10, 15, 128, 40, 50, 60, 255, 0, 0, 0, 0}));
  bitmap.UnlockBits(&data);

  ASSERT_EQ(bitmap.LockBits(&row, ImageLockModeRead, PixelFormat32bppRGB, &data), Ok);
  // In 32bppRGB the fourth byte reads 0xFF even though the pixel's alpha is 128.
  EXPECT_EQ(static_cast<std::uint8_t*>(data.Scan0)[3], 0xFF);
  bitmap.UnlockBits(&data);

  // 24-bit writes through a 32-bit lock land in the picture's own bytes.
  Bitmap rgb(2, 1, PixelFormat24bppRGB);
  // A 32-bit write lock on a 24-bit picture keeps the colour bytes on unlock and has nowhere to
  // store the alpha.
  ASSERT_EQ(rgb.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  p = static_cast<std::uint8_t*>(data.Scan0);
  const std::uint8_t two[] = {1, 2, 3, 255, 4, 5, 6, 255};
  std::copy(two, two + 8, p);
  rgb.UnlockBits(&data);
  ASSERT_EQ(rgb.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  p = static_cast<std::uint8_t*>(data.Scan0);
  EXPECT_EQ(std::vector<int>(p, p + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  rgb.UnlockBits(&data);
}

TEST(BitmapLock, RejectsBadRectanglesFormatsAndDoubleLocks) {
  keltest::StartGdiplus();
  Bitmap bitmap(4, 4, PixelFormat24bppRGB);
  BitmapData data;
  // In order, these are: negative x, width past 4, 3 + 2 past 4, zero width, and a right edge that
  // overflows an int.
  const Rect bad[] = {{-1, 0, 2, 2}, {0, 0, 5, 1}, {3, 3, 2, 1}, {0, 0, 0, 1}, {2, 2, 0x7FFFFFFF, 1}};
  for (const Rect& r : bad) EXPECT_EQ(bitmap.LockBits(&r, ImageLockModeRead, PixelFormat24bppRGB, &data), InvalidParameter);
  // RGB565 is refused as a lock format.
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat16bppRGB565, &data), InvalidParameter);
  ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
  BitmapData again;
  // While a lock is held, a second lock is WrongState, and so is a second unlock of the same data.
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &again), WrongState);
  EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
  EXPECT_EQ(bitmap.UnlockBits(&data), WrongState);
  // A zero width is refused when the picture is constructed.
  Bitmap none(0, 5, PixelFormat24bppRGB);
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
}

}  // namespace
