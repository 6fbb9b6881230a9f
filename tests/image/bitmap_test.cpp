// CKelBitmap: loading, the colour key, and shared ownership of its two GDI+ objects.
#include <gtest/gtest.h>

#include <kelimage/CKelBitmap.h>
#include <support/image_files.h>

namespace {

class KelBitmap : public ::testing::Test {
 protected:
  void SetUp() override {
    // GDI+ is started on the first SetUp only, and the token stays set for later tests.
    static ULONG_PTR token = 0;
    if (token == 0) {
      Gdiplus::GdiplusStartupInput input;
      Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    dir_ = keltest::MakeTempDir("kelbitmap");
    // 18 bytes are three bytes for each of the 3 x 2 pixels.
    keltest::WriteBmp24(dir_ + "/a.bmp", 3, 2, std::vector<std::uint8_t>(18, 7));
    // 60 bytes cover 5 x 4 pixels at three bytes each.
    keltest::WritePng(dir_ + "/b.png", 5, 4, false, std::vector<std::uint8_t>(60, 9));
  }
  void TearDown() override { keltest::RemoveTree(dir_); }
  std::wstring Path(const char* name) const { return keltest::Widen(dir_ + "/" + name); }
  std::string dir_;
};

// Before Init there is no key, no GDI+ object and a size of 0.
TEST_F(KelBitmap, NewBitmapIsEmpty) {
  CKelBitmap bitmap;
  EXPECT_EQ(bitmap.IsColorKey(), 0);
  EXPECT_EQ(bitmap.GetKeyR() + bitmap.GetKeyG() + bitmap.GetKeyB(), 0);
  EXPECT_EQ(bitmap.GetKeyRGB(), 0u);
  EXPECT_EQ(bitmap.GetBitmap(), nullptr);
  EXPECT_EQ(bitmap.GetImageAttributes(), nullptr);
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_EQ(bitmap.GetHeight(), 0);
}

// The key is packed as R << 16 | G << 8 | B, so 255, 0, 255 gives 0xFF00FF. Init on another file
// keeps the key that is set.
TEST_F(KelBitmap, ColourKeyIsPackedAndSurvivesReloading) {
  CKelBitmap bitmap(Path("a.bmp").c_str(), 255, 0, 255);
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetHeight(), 2);
  EXPECT_EQ(bitmap.GetKeyRGB(), 0xFF00FFu);
  EXPECT_EQ(bitmap.GetKeyR(), 255);
  EXPECT_EQ(bitmap.GetKeyG(), 0);
  EXPECT_EQ(bitmap.GetKeyB(), 255);
  EXPECT_EQ(bitmap.IsColorKey(), 1);
  ASSERT_NE(bitmap.GetImageAttributes(), nullptr);
  bitmap.SetColorKey(1, 2, 3);  // the first attributes object goes
  EXPECT_EQ(bitmap.GetKeyRGB(), 0x010203u);
  bitmap.Init(Path("b.png").c_str());
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.IsColorKey(), 1);
  EXPECT_EQ(bitmap.GetKeyRGB(), 0x010203u);
}

// A key set before Init is kept. A missing file still leaves a bitmap object, but with size 0 and
// InvalidParameter as its last status.
TEST_F(KelBitmap, MissingFileLeavesAnEmptyPictureAndKeyBeforeInitApplies) {
  CKelBitmap bitmap;
  bitmap.SetColorKey(0, 255, 0);
  bitmap.Init(Path("b.png").c_str());
  EXPECT_EQ(bitmap.GetKeyRGB(), 0x00FF00u);
  bitmap.Init(Path("absent.png").c_str());
  ASSERT_NE(bitmap.GetBitmap(), nullptr);
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_EQ(bitmap.GetHeight(), 0);
  EXPECT_EQ(bitmap.GetBitmap()->GetLastStatus(), Gdiplus::InvalidParameter);
}

// Under ASan a double delete or a leak fails the run.
TEST_F(KelBitmap, CopiesShareThePictureAndAttributesReleasedOnce) {
  CKelBitmap kept(Path("a.bmp").c_str());
  {
    CKelBitmap a(Path("b.png").c_str(), 9, 9, 9);
    // A copy points at the same GDI+ bitmap and attributes as its source.
    CKelBitmap b(a);
    EXPECT_EQ(a.GetBitmap(), b.GetBitmap());
    EXPECT_EQ(a.GetImageAttributes(), b.GetImageAttributes());
    kept = a;
    const auto& same = kept;
    // Self-assignment must not release the shared objects.
    kept = same;
    // Reloading and rekeying a must leave b's picture as it was.
    a.Init(Path("a.bmp").c_str());
    a.SetColorKey(1, 1, 1);
    EXPECT_EQ(b.GetWidth(), 5);
  }
  // After a and b are gone, kept still holds b.png and the key 9, 9, 9.
  EXPECT_EQ(kept.GetWidth(), 5);
  EXPECT_EQ(kept.GetKeyRGB(), 0x090909u);
}

}  // namespace
