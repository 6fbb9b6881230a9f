// The surface's drawing through GDI+ and its background picture, read back through the DIB
// section as a host would.
#include <gtest/gtest.h>

#include <cstring>

#include <kelimage/KelImage.h>
#include <support/image_files.h>
#include <support/surface_pixels.h>

namespace {

std::uint32_t Rgb(const keltest::PixelView& v, int x, int y) {
  const std::uint8_t* p = v.At(x, y);
  return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

int CountNot(const keltest::PixelView& v, std::uint32_t rgb) {
  int n = 0;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) n += Rgb(v, x, y) != rgb;
  return n;
}

class SurfaceDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.GdiInit();
    ASSERT_TRUE(surface.Init(64, 48));
    surface.InitGraphics(&paint);
    surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
    view = keltest::SurfacePixels(surface);
    dir = keltest::MakeTempDir("surface-gdiplus");
  }
  void TearDown() override { keltest::RemoveTree(dir); }

  // A 4 x 3 BMP: the middle column is the key colour (255, 0, 255), the rest distinct.
  std::wstring KeyedPicture() {
    std::vector<std::uint8_t> bgr;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        if (x == 1) {
          bgr.insert(bgr.end(), {255, 0, 255});
        } else {
          bgr.insert(bgr.end(), {std::uint8_t(10 * x), std::uint8_t(20 * y), 200});
        }
      }
    keltest::WriteBmp24(dir + "/keyed.bmp", 4, 3, bgr);
    return keltest::Widen(dir + "/keyed.bmp");
  }

  CPaintDC paint{nullptr};
  CKelGraphics surface;
  keltest::PixelView view;
  std::string dir;
};

TEST_F(SurfaceDrawing, LineChangesTheBackBufferAlongItsPathOnly) {
  CKelPen pen(255, 0, 0, 1.0f, Gdiplus::DashStyleSolid);
  surface.DrawLine(&pen, 4, 10, 40, 10);
  int changed = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (Rgb(view, x, y) != 0xFFFFFF) {
        ++changed;
        EXPECT_EQ(y, 10);
        EXPECT_EQ(Rgb(view, x, y), 0xFF0000u);
      }
  EXPECT_GE(changed, 36);
  EXPECT_TRUE(surface.zangList.rectList.empty());
}

TEST_F(SurfaceDrawing, KeyedPictureAtAPointCoversItsSizeAndSkipsTheKey) {
  CKelBitmap picture(KeyedPicture().c_str(), 255, 0, 255);
  surface.DrawImage(&picture, 10, 20);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 10 && x < 14 && y >= 20 && y < 23;
      const bool key = inside && x == 11;
      if (!inside || key) {
        EXPECT_EQ(Rgb(view, x, y), 0xFFFFFFu) << x << "," << y;
      } else {
        EXPECT_EQ(Rgb(view, x, y), (200u << 16) | (20u * (y - 20) << 8) | (10u * (x - 10))) << x << "," << y;
      }
    }
}

TEST_F(SurfaceDrawing, ScaledFormsAgree) {
  CKelBitmap picture(KeyedPicture().c_str());  // no key: the key colour is drawn
  surface.DrawImage(&picture, 2, 2, 8, 6);
  std::vector<std::uint8_t> first(view.bits, view.bits + view.Bytes());
  EXPECT_EQ(CountNot(view, 0xFFFFFF), 8 * 6);
  surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
  surface.DrawImage(&picture, Gdiplus::Rect(2, 2, 8, 6));
  EXPECT_EQ(std::vector<std::uint8_t>(view.bits, view.bits + view.Bytes()), first);
  surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
  surface.DrawImage(&picture, Gdiplus::RectF(2, 2, 8, 6), Gdiplus::RectF(0, 0, 4, 3));
  EXPECT_EQ(std::vector<std::uint8_t>(view.bits, view.bits + view.Bytes()), first);
}

TEST_F(SurfaceDrawing, TextCentredInItsRectangleAndUnknownFamilyDrawsNothing) {
  CKelFont font(12, L"Arial", Gdiplus::FontStyleRegular);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  surface.Draw(L"Mid", 0, 5, 64, 30, &font, &brush, Gdiplus::StringAlignmentCenter);
  int x0 = 64, x1 = -1, y0 = 48;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (Rgb(view, x, y) != 0xFFFFFF) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y);
  ASSERT_GE(x1, 0);
  EXPECT_NEAR((x0 + x1) / 2.0, 32.0, 2.0);
  EXPECT_GE(y0, 5);

  surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
  CKelFont unknown(12, L"Missing Family 31", Gdiplus::FontStyleRegular);
  surface.Draw(L"Nothing", 2, 2, &unknown, &brush);
  surface.Draw(L"Nothing", 2, 2, 60, 40, &unknown, &brush, Gdiplus::StringAlignmentNear);
  EXPECT_EQ(CountNot(view, 0xFFFFFF), 0);
  EXPECT_NE(surface.GetGraphics()->GetLastStatus(), Gdiplus::Ok);
}

// A word wider than its rectangle wraps, and the wrapped line lies mostly below it: the platform's
// layout, asked not to clip, draws there; the rectangle form never does, and a clip the host
// set on the drawing object holds afterwards as before.
TEST_F(SurfaceDrawing, TextInARectangleNeverLeavesIt) {
  CKelFont font(12, L"Arial", Gdiplus::FontStyleBold);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  const Gdiplus::Rect box(-1, 20, 66, 20);
  auto inkOutside = [&] {
    int n = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= box.X && x < box.X + box.Width && y >= box.Y && y < box.Y + box.Height;
        n += !inside && Rgb(view, x, y) != 0xFFFFFF;
      }
    return n;
  };
  Gdiplus::StringFormat unclipped(Gdiplus::StringFormatFlagsNoClip, LANG_NEUTRAL);
  unclipped.SetAlignment(Gdiplus::StringAlignmentCenter);
  surface.GetGraphics()->DrawString(L"Resume", -1, font.GetFont(), Gdiplus::RectF(-1, 20, 66, 20), &unclipped, &brush);
  ASSERT_GT(inkOutside(), 0) << "the word fits: this test shows nothing";

  surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
  surface.Draw(L"Resume", box.X, box.Y, box.Width, box.Height, &font, &brush, Gdiplus::StringAlignmentCenter);
  EXPECT_GT(CountNot(view, 0xFFFFFF), 0);
  EXPECT_EQ(inkOutside(), 0);

  ASSERT_EQ(surface.GetGraphics()->SetClip(Gdiplus::Rect(0, 0, 20, 48)), Gdiplus::Ok);
  surface.FillRectangle(0, 0, 64, 48, 255, 255, 255);
  surface.Draw(L"Resume", box.X, box.Y, box.Width, box.Height, &font, &brush, Gdiplus::StringAlignmentCenter);
  Gdiplus::Rect kept;
  surface.GetGraphics()->GetClipBounds(&kept);
  EXPECT_EQ(kept.Width, 20) << "the host's clip is given back";
  Gdiplus::SolidBrush grey(Gdiplus::Color(128, 128, 128));
  surface.GetGraphics()->FillRectangle(&grey, 0, 0, 64, 48);
  EXPECT_EQ(Rgb(view, 30, 5), 0xFFFFFFu) << "the host's clip holds after the text";
  EXPECT_EQ(Rgb(view, 10, 5), 0x808080u);
}

// Sizes the text backend cannot take draw nothing, say so in the status and print nothing.
TEST_F(SurfaceDrawing, HugeAndNegativeFontSizesDrawNothingQuietly) {
#if defined(_WIN32)
  GTEST_SKIP() << "our text backend's limit; the platform draws part of a giant glyph";
#endif
  Gdiplus::SolidBrush brush(Gdiplus::Color(0, 0, 0));
  for (int size : {100000, -12, 0}) {
    CKelFont font(size, L"Arial", Gdiplus::FontStyleRegular);
    testing::internal::CaptureStderr();
    surface.Draw(L"Hg", 0, 0, &font, &brush);
    EXPECT_NE(surface.GetGraphics()->GetLastStatus(), Gdiplus::Ok) << size;
    surface.Draw(L"Hg", 0, 0, 64, 48, &font, &brush, Gdiplus::StringAlignmentCenter);
    EXPECT_NE(surface.GetGraphics()->GetLastStatus(), Gdiplus::Ok) << size;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << size;
    EXPECT_EQ(CountNot(view, 0xFFFFFF), 0) << size;
  }
}

TEST_F(SurfaceDrawing, OutlineAndHatchFill) {
  CKelPen pen(0, 0, 255, 1.0f, Gdiplus::DashStyleSolid);
  surface.DrawRectangle(&pen, 5, 5, 10, 8);
  EXPECT_EQ(CountNot(view, 0xFFFFFF), 2 * 11 + 2 * 7);
  CKelBrush brush(Gdiplus::HatchStyleCross, Gdiplus::Color(0, 0, 0), Gdiplus::Color(255, 255, 0));
  surface.FillRectangle(&brush, 20, 20, 16, 16);
  for (int y = 20; y < 36; ++y)
    for (int x = 20; x < 36; ++x)
      EXPECT_EQ(Rgb(view, x, y), (x % 8 == 0 || y % 8 == 0) ? 0u : 0xFFFF00u) << x << "," << y;
}

TEST_F(SurfaceDrawing, WithoutADrawingObjectNothingHappens) {
  surface.DeleteGraphics();
  CKelPen pen(0, 0, 0, 1.0f, Gdiplus::DashStyleSolid);
  CKelBrush brush(Gdiplus::HatchStyleCross, Gdiplus::Color(0, 0, 0), Gdiplus::Color(0, 0, 0));
  CKelBitmap picture(KeyedPicture().c_str(), 255, 0, 255);
  CKelBitmap never;
  surface.DrawLine(&pen, 0, 0, 10, 10);
  surface.FillRectangle(&brush, 0, 0, 10, 10);
  surface.DrawImage(&picture, 0, 0);
  surface.Draw(L"x", 0, 0, nullptr, nullptr);
  EXPECT_EQ(CountNot(view, 0xFFFFFF), 0);
  surface.InitGraphics(&paint);
  surface.DrawImage(&never, 0, 0);  // no GDI+ bitmap: recorded as a failure
  surface.DrawImage(&never, 0, 0, 5, 5);
  EXPECT_EQ(CountNot(view, 0xFFFFFF), 0);
  EXPECT_EQ(surface.GetGraphics()->GetLastStatus(), Gdiplus::InvalidParameter);
}

class Background : public SurfaceDrawing {
 protected:
  // A W x H picture whose pixel (x, y) is (x, y, x + y) in R, G, B; with alpha when asked.
  std::wstring Picture(int w, int h, bool alpha) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        px.insert(px.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y)});
        if (alpha) px.push_back(x == 0 && y == 0 ? 128 : 255);
      }
    const std::string path = dir + "/back" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    keltest::WritePng(path, w, h, alpha, px);
    return keltest::Widen(path);
  }
  void ExpectPicture(int w, int h, std::uint32_t elsewhere) {
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const std::uint32_t want = x < w && y < h ? (std::uint32_t(x) << 16) | (y << 8) | (x + y) : elsewhere;
        if (x == 0 && y == 0 && w > 0) continue;  // a translucent corner in one case
        ASSERT_EQ(Rgb(view, x, y), want) << x << "," << y;
      }
  }
};

TEST_F(Background, SameSizePictureCopiesRowByRow) {
  CKelBitmap picture(Picture(64, 48, false).c_str());
  surface.SetBackBitmap(&picture);
  surface.DrawBack();
  ExpectPicture(64, 48, 0);
  EXPECT_TRUE(surface.zangList.rectList.empty());
  EXPECT_TRUE(surface.spriteList.empty());
}

TEST_F(Background, SmallerPictureFillsTheTopLeftAndKeepsTheRest) {
  keltest::WriteBmp24(dir + "/flat.bmp", 64, 48, std::vector<std::uint8_t>(64 * 48 * 3, 9));
  CKelBitmap flat(keltest::Widen(dir + "/flat.bmp").c_str());
  surface.SetBackBitmap(&flat);
  CKelBitmap small(Picture(10, 7, false).c_str());
  surface.SetBackBitmap(&small);
  surface.DrawBack();
  ExpectPicture(10, 7, 0x090909);
}

TEST_F(Background, LargerOrAlphaPicturesCopyOnlyWhatFitsAsThreeBytesAPixel) {
  CKelBitmap large(Picture(100, 60, true).c_str());
  ASSERT_EQ(large.GetBitmap()->GetPixelFormat(), PixelFormat32bppARGB);
  surface.SetBackBitmap(&large);
  surface.DrawBack();
  ExpectPicture(64, 48, 0);
}

TEST_F(Background, DrawBackOnAnUnsizedSurfaceChangesNothing) {
  CKelGraphics empty;
  empty.DrawBack();
  CKelBitmap picture(Picture(4, 4, false).c_str());
  empty.SetBackBitmap(&picture);
  CKelBitmap never;
  surface.SetBackBitmap(&never);
  surface.SetBackBitmap(nullptr);
}

}  // namespace
