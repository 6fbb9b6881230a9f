// Failures a person can read: status names, and the opt-in log's line for each load that does
// not happen. The log is silent by default; every line names the file, family or text.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include <kelimage/KelImage.h>
#include <support/image_files.h>

namespace {

class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = keltest::MakeTempDir("diagnostics"); }
  void TearDown() override {
    KelSetLogEnabled(FALSE);
    keltest::RemoveTree(dir_);
  }
  // What `action` writes to standard error with the log on (or off).
  template <typename Action>
  std::string Logged(Action action, bool enabled = true) {
    KelSetLogEnabled(enabled ? TRUE : FALSE);
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
  }
  std::string dir_;
};

}  // namespace

TEST(StatusText, NamesEveryStatusAndSaysWhenNoneFits) {
  EXPECT_STREQ(KelStatusText(Gdiplus::Ok), "Ok");
  EXPECT_STREQ(KelStatusText(Gdiplus::FileNotFound), "FileNotFound");
  EXPECT_STREQ(KelStatusText(Gdiplus::GdiplusNotInitialized), "GdiplusNotInitialized");
  EXPECT_STREQ(KelStatusText(Gdiplus::ProfileNotFound), "ProfileNotFound");
  EXPECT_STREQ(KelStatusText(static_cast<Gdiplus::Status>(22)), "unknown status");
  EXPECT_STREQ(KelStatusText(static_cast<Gdiplus::Status>(-1)), "unknown status");
}

// Run alone (as ctest runs each test), nothing has started GDI+ yet. The lines about GDI+
// objects come from our platform layer; on Windows GDI+ is the platform's own and says nothing.
TEST_F(Diagnostics, APictureMadeBeforeGdiInitSaysSo) {
#if defined(_WIN32)
  GTEST_SKIP() << "GDI+ is the platform's own on Windows";
#endif
  const std::string path = dir_ + "/a.png";
  keltest::WritePng(path, 2, 2, false, std::vector<std::uint8_t>(12, 7));
  CKelBitmap probe(keltest::Widen(path).c_str());
  if (probe.GetWidth() != 0) GTEST_SKIP() << "GDI+ was started by an earlier test in this process";
  const std::string line = Logged([&] { CKelBitmap bitmap(keltest::Widen(path).c_str()); });
  EXPECT_NE(line.find("GdiplusNotInitialized"), std::string::npos) << line;
  EXPECT_NE(line.find("GdiInit"), std::string::npos) << line;
}

TEST_F(Diagnostics, EachLoadThatFailsNamesItsFileOrFamilyAndWhy) {
  CKelGraphics surface;
  surface.GdiInit();
  const std::string missing = dir_ + "/n\xC3\xA4hrung.png";  // a non-ASCII name comes out as UTF-8
  const std::string folder = dir_;
  const std::string rle = dir_ + "/rle.tga";
  {
    std::ofstream out(rle, std::ios::binary);
    const unsigned char header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0x20};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write("\0\0\0", 3);
  }
  struct Case {
    const char* what;
    std::function<void()> action;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"missing picture",
       [&] {
         // The log reads no status away: the host still finds it.
         CKelBitmap b((keltest::Widen(dir_) + L"/n\u00E4hrung.png").c_str());
         EXPECT_EQ(b.GetBitmap()->GetLastStatus(), Gdiplus::InvalidParameter);
       },
       {missing, "InvalidParameter", "no such file"}},
      {"unknown family", [&] { CKelFont f(12, L"No Such Family Anywhere", Gdiplus::FontStyleRegular); },
       {"No Such Family Anywhere", "FontFamilyNotFound"}},
      {"missing TGA", [&] { CKelTga t(missing.c_str()); }, {missing, "No such file"}},
      {"folder as TGA", [&] { CKelTga t(folder.c_str()); }, {folder, "not loaded"}},
      {"TGA of another kind", [&] { CKelTga t(rle.c_str()); },
       {rle, "compressed (image type 10)", "24-bit pixels", "top row first"}},
      {"text sprite without a font",
       [&] {
         CKelSprite sprite;
         Gdiplus::Color colour(255, 1, 2, 3);
         surface.AddSprite(&sprite, 0, 0, 10, 10, const_cast<char*>("hello"), colour, Gdiplus::StringAlignmentNear);
       },
       {"'hello'", "SetNowFont"}},
  };
  for (const Case& c : cases) {
#if defined(_WIN32)
    // The picture and font family lines come from our GDI+; on Windows GDI+ is the platform's.
    if (std::string(c.what) == "missing picture" || std::string(c.what) == "unknown family") continue;
#endif
    const std::string line = Logged(c.action);
    for (const std::string& part : c.says) EXPECT_NE(line.find(part), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.rfind("kelimage: ", 0), 0u) << c.what << ": " << line;
    EXPECT_EQ(Logged(c.action, false), "") << c.what << " writes with the log off";
  }
}

TEST_F(Diagnostics, TheBackBufferSavesAsAPngThatReadsBackTheSame) {
  CKelGraphics surface;
  surface.GdiInit();
  ASSERT_TRUE(surface.Init(5, 3));
  surface.FillRectangle(1, 1, 2, 1, 200, 100, 50);
  const std::string path = dir_ + "/back.png";
  ASSERT_TRUE(surface.SavePng(path.c_str()));
  CKelBitmap saved(keltest::Widen(path).c_str());
  ASSERT_EQ(saved.GetWidth(), 5);
  const Gdiplus::Rect one(1, 1, 1, 1);
  Gdiplus::BitmapData data;
  ASSERT_EQ(saved.GetBitmap()->LockBits(&one, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data),
            Gdiplus::Ok);
  const BYTE* bgr = static_cast<const BYTE*>(data.Scan0);
  EXPECT_EQ(bgr[0], 50);
  EXPECT_EQ(bgr[1], 100);
  EXPECT_EQ(bgr[2], 200);
  saved.GetBitmap()->UnlockBits(&data);
  EXPECT_FALSE(surface.SavePng((dir_ + "/no/such/folder/x.png").c_str()));
  EXPECT_FALSE(CKelGraphics().SavePng(path.c_str()));
}
