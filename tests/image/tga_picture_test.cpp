// CKelTga::InitPicture: a PNG holds the same picture as a TGA with the same straight-alpha
// pixels, so every blit and the scene draw both to the same bytes; opaque formats give alpha
// 255; a file that does not decode leaves no picture and says why in the log.
#include <gtest/gtest.h>
#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/gdiplus_session.h"
#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 23;
constexpr int kHeight = 17;

// Random B, G, R, A pixels with every kind of alpha: 0, 255 and between. Transparent pixels
// keep colour bytes, which a premultiplying reader would lose.
Bytes RandomBgra(std::mt19937& rng) {
  // The buffer is filled with random bytes, then the alpha byte's value modulo 4 picks its kind: 0
  // becomes fully transparent, 1 becomes fully opaque, and 2 or 3 keep the random value.
  Bytes bgra(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (std::uint8_t& b : bgra) b = static_cast<std::uint8_t>(rng());
  for (std::size_t i = 3; i < bgra.size(); i += 4) {
    const int kind = bgra[i] % 4;
    if (kind == 0) bgra[i] = 0;
    if (kind == 1) bgra[i] = 255;
  }
  return bgra;
}

Bytes SwapRedBlue(const Bytes& bgra) {
  Bytes rgba = bgra;
  // Swapping bytes 0 and 2 of each pixel turns B, G, R, A into R, G, B, A, the order the PNG
  // writer takes; applying it twice gives back the input.
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  return rgba;
}

Bytes BufferBytes(CKelTga& tga) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(tga.GetBuffer());
  // Copies width × height × 4 bytes from the top-down buffer; a picture with no buffer gives an
  // empty vector, so comparing two empty pictures passes.
  return first == nullptr ? Bytes() : Bytes(first, first + tga.GetWidth() * tga.GetHeight() * 4);
}

Bytes Snapshot(CKelGraphics& surface) {
  const keltest::PixelView view = keltest::SurfacePixels(surface);
  Bytes bytes;
  // Only width × 3 bytes of each row are kept, top row first, so row padding never takes part in a
  // comparison.
  for (int y = 0; y < view.height; ++y) bytes.insert(bytes.end(), view.At(0, y), view.At(0, y) + view.width * 3);
  return bytes;
}

class TgaPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both files are written from the same pixels, the TGA as 32-bit B, G, R, A and the PNG with
    // alpha as R, G, B, A; the TGA is loaded by Init and the PNG by InitPicture, so each test
    // compares the two readers.
    dir_ = keltest::MakeTempDir("tga-picture");
    std::mt19937 rng(11);
    pixels_ = RandomBgra(rng);
    keltest::WriteTga32(Path("same.tga"), kWidth, kHeight, pixels_);
    keltest::WritePng(Path("same.png"), kWidth, kHeight, true, SwapRedBlue(pixels_));
    ASSERT_TRUE(tga_.Init(Path("same.tga").c_str()));
    ASSERT_TRUE(png_.InitPicture(Path("same.png").c_str()));
  }
  void TearDown() override { keltest::RemoveTree(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // A surface of random opaque bytes, the same for each call.
  static void Backdrop(CKelGraphics& surface) {
    // The surface is 64 × 48, larger than the 23 × 17 picture, so blits can land inside it or run
    // past its edges. The fixed seed gives every call the same backdrop, so two surfaces differ
    // only by what is drawn on them.
    ASSERT_TRUE(surface.Init(64, 48));
    const keltest::PixelView view = keltest::SurfacePixels(surface);
    std::mt19937 rng(5);
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width * 3; ++x) view.At(0, y)[x] = static_cast<std::uint8_t>(rng());
    }
  }

  // The session is declared before the pictures, so it is constructed before them and destroyed
  // after them.
  keltest::GdiplusSession gdiplus_;
  std::string dir_;
  Bytes pixels_;
  CKelTga tga_;
  CKelTga png_;
};

TEST_F(TgaPicture, PngHoldsTheTgaPixelsStraightAndTopDown) {
  EXPECT_EQ(png_.GetWidth(), static_cast<unsigned long>(kWidth));
  EXPECT_EQ(png_.GetHeight(), static_cast<unsigned long>(kHeight));
  EXPECT_EQ(BufferBytes(png_), pixels_);
  EXPECT_EQ(BufferBytes(png_), BufferBytes(tga_));
  CKelTga wide;
  // Checks the wide-character path form of InitPicture against the same pixels.
  EXPECT_TRUE(wide.InitPicture(keltest::Widen(Path("same.png")).c_str()));
  EXPECT_EQ(BufferBytes(wide), pixels_);
}

TEST_F(TgaPicture, EveryBlitFormDrawsThePngAsTheTga) {
  struct Blit {
    const char* what;
    int x, y, srcX, srcY, width, height, alpha;  // alpha < 0: the form without alpha; width 0: whole
  };
  // Positions and sizes are chosen against the 64 × 48 backdrop: 50 + 23 and 40 + 17 run past its
  // right and bottom edges, 15 + 40 runs past the picture, and alpha 255 and 0 exercise the alpha
  // form at its two ends.
  const Blit blits[] = {
      {"whole", 5, 7, 0, 0, 0, 0, -1},
      {"whole, cut at the top left", -9, -4, 0, 0, 0, 0, -1},
      {"whole, cut at the bottom right", 50, 40, 0, 0, 0, 0, -1},
      {"part", 3, 2, 4, 3, 11, 9, -1},
      {"part past the picture", 30, 20, 15, 10, 40, 40, -1},
      {"part, faded", 8, 9, 2, 1, 19, 14, 128},
      {"part, opaque form", 1, 1, 0, 0, kWidth, kHeight, 255},
      {"part, invisible", 1, 1, 0, 0, kWidth, kHeight, 0},
      {"part, faded, cut", -5, 35, 3, 0, kWidth, kHeight, 77},
  };
  for (const Blit& b : blits) {
    CKelGraphics fromTga, fromPng;
    Backdrop(fromTga);
    Backdrop(fromPng);
    // Each blit is drawn on both surfaces and only the two results are compared, so the test holds
    // whatever the blit itself produces.
    for (auto [surface, picture] : {std::pair{&fromTga, &tga_}, std::pair{&fromPng, &png_}}) {
      if (b.width == 0) {
        surface->Draw(picture, b.x, b.y);
      } else if (b.alpha < 0) {
        surface->Draw(picture, b.x, b.y, b.srcX, b.srcY, b.width, b.height);
      } else {
        surface->Draw(picture, b.x, b.y, b.srcX, b.srcY, b.width, b.height, static_cast<unsigned char>(b.alpha));
      }
    }
    EXPECT_EQ(Snapshot(fromPng), Snapshot(fromTga)) << b.what;
  }
}

TEST_F(TgaPicture, TheSceneDrawsThePngAsTheTga) {
  // Three frames each move the three sprites and redraw them; the middle sprite is drawn at alpha
  // 160 and the others at 255, so translucent sprites are covered too. Only the surface after the
  // last frame and ClearSprite is compared.
  CPaintDC paint{nullptr};
  CKelGraphics fromTga, fromPng;
  CKelSprite tgaSprites[3], pngSprites[3];
  Backdrop(fromTga);
  Backdrop(fromPng);
  for (auto [surface, picture, sprites] :
       {std::tuple{&fromTga, &tga_, tgaSprites}, std::tuple{&fromPng, &png_, pngSprites}}) {
    surface->InitGraphics(&paint);
    for (int frame = 0; frame < 3; ++frame) {
      surface->InitSprite();
      for (int k = 0; k < 3; ++k) {
        sprites[k].Init(picture);
        surface->AddSprite(&sprites[k], 4 + k * 9 + frame * 3, 3 + k * 5 - frame, 1 + k, 2, kWidth - 2, kHeight - 1,
                           static_cast<unsigned char>(k == 1 ? 160 : 255));
      }
      surface->DrawSprite();
    }
    surface->ClearSprite();
  }
  EXPECT_EQ(Snapshot(fromPng), Snapshot(fromTga));
}

TEST_F(TgaPicture, OpaqueFormatsGiveOpaquePixels) {
  Bytes bgr;
  // The 24-bit BMP gets the colour bytes without alpha; the PNG gets the same colours swapped to
  // R, G, B and written without an alpha channel.
  for (std::size_t i = 0; i < pixels_.size(); i += 4) bgr.insert(bgr.end(), {pixels_[i], pixels_[i + 1], pixels_[i + 2]});
  keltest::WriteBmp24(Path("opaque.bmp"), kWidth, kHeight, bgr);
  Bytes rgb;
  for (std::size_t i = 0; i < bgr.size(); i += 3) rgb.insert(rgb.end(), {bgr[i + 2], bgr[i + 1], bgr[i]});
  keltest::WritePng(Path("opaque.png"), kWidth, kHeight, false, rgb);
  for (const char* name : {"opaque.bmp", "opaque.png"}) {
    CKelTga picture;
    ASSERT_TRUE(picture.InitPicture(Path(name).c_str())) << name;
    Bytes expected = pixels_;
    // Both opaque readers must give the original colours with alpha forced to 255.
    for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    EXPECT_EQ(BufferBytes(picture), expected) << name;
  }
}

TEST_F(TgaPicture, AFileThatDoesNotDecodeLeavesNoPictureAndSaysWhy) {
  {
    FILE* junk = std::fopen(Path("junk.png").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a picture at all", junk);
    std::fclose(junk);
  }
  testing::internal::CaptureStderr();
  KelSetLogEnabled(TRUE);
  for (const std::string& path : {Path("junk.png"), Path("missing.png")}) {
    // Each picture starts loaded from a valid TGA, so the checks below show that a failed
    // InitPicture drops the earlier picture, size included, unlike a failed Init.
    CKelTga picture(Path("same.tga").c_str());
    EXPECT_FALSE(picture.InitPicture(path.c_str())) << path;
    EXPECT_EQ(picture.GetBuffer(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 0ul);
    EXPECT_EQ(picture.GetHeight(), 0ul);
  }
  // A null path also fails; this happens while logging is on, but the test checks no message for
  // it.
  EXPECT_FALSE(png_.InitPicture(static_cast<const char*>(nullptr)));
  KelSetLogEnabled(FALSE);
  const std::string log = testing::internal::GetCapturedStderr();
  // The status is the platform's (UnknownImageFormat here, GenericError from some GDI+ builds).
  EXPECT_NE(log.find("'" + Path("junk.png") + "' not read into a TGA picture: "), std::string::npos) << log;
  // For the missing file only the prefix is matched, so neither the colon nor the status text is
  // required.
  EXPECT_NE(log.find("'" + Path("missing.png") + "' not read into a TGA picture"), std::string::npos) << log;
}

}  // namespace
