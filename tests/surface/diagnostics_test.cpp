// Failures a person can read: status names, and the opt-in log's line for each load that does
// not happen. The log is silent by default; every line names the file, family or text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include <kelimage/KelImage.h>
#include <support/gdiplus_session.h>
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
  // The largest value the enumeration holds (its names run 0 to 21); -1 is outside its range.
  EXPECT_STREQ(KelStatusText(static_cast<Gdiplus::Status>(31)), "unknown status");
}

// In a process where nothing has started GDI+ (ctest's surface.before_gdiinit), each object the
// library makes says so in one line, and its host still reads GdiplusNotInitialized.
TEST_F(Diagnostics, ObjectsMadeBeforeGdiInitSaySo) {
  if (std::getenv("KELTEST_BEFORE_GDIINIT") == nullptr) GTEST_SKIP() << "runs as surface.before_gdiinit";
  const std::string path = dir_ + "/a.png";
  keltest::WritePng(path, 2, 2, false, std::vector<std::uint8_t>(12, 7));
  if (CKelBitmap(keltest::Widen(path).c_str()).GetWidth() != 0) {
    // Wine's GDI+ makes and draws objects before GdiplusStartup: nothing fails, nothing to say.
    EXPECT_EQ(Logged([&] { CKelPen pen(1, 2, 3, 1.0f, Gdiplus::DashStyleSolid); }), "");
    GTEST_SKIP() << "this GDI+ needs no start: objects made before GdiInit work";
  }
  struct Case {
    const char* object;
    std::function<Gdiplus::Status()> make;  // makes the object, returns the status its host reads
  };
  const Case cases[] = {
      {"Bitmap", [&] { return CKelBitmap(keltest::Widen(path).c_str()).GetBitmap()->GetLastStatus(); }},
      {"Font",
       [] {
         CKelFont font(12, L"Arial", Gdiplus::FontStyleRegular);
         return font.GetFont()->GetLastStatus();
       }},
      {"Pen", [] { return CKelPen(1, 2, 3, 1.0f, Gdiplus::DashStyleSolid).GetPen()->GetLastStatus(); }},
      {"HatchBrush",
       [] {
         CKelBrush brush(Gdiplus::HatchStyleCross, Gdiplus::Color(0, 0, 0), Gdiplus::Color(255, 255, 255));
         return brush.GetHatchBrush()->GetLastStatus();
       }},
  };
  for (const Case& c : cases) {
    Gdiplus::Status status = Gdiplus::Ok;
    const std::string line = Logged([&] { status = c.make(); });
    EXPECT_EQ(status, Gdiplus::GdiplusNotInitialized) << c.object << ": the log took the host's status";
    EXPECT_EQ(line, std::string("kelimage: GDI+ ") + c.object +
                        " made before GdiInit: it holds GdiplusNotInitialized (call GdiInit before making pictures, "
                        "fonts, pens and brushes)\n");
    EXPECT_EQ(Logged(c.make, false), "") << c.object << " writes with the log off";
  }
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
  // The status the host reads of the missing picture: the log must not have read it away.
  Gdiplus::Status missingStatus = Gdiplus::Ok;
  const Case cases[] = {
      {"missing picture",
       [&] {
         CKelBitmap b((keltest::Widen(dir_) + L"/n\u00E4hrung.png").c_str());
         missingStatus = b.GetBitmap()->GetLastStatus();
       },
       {missing, "picture '" + missing + "' not loaded: "}},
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
    const std::string line = Logged(c.action);
    for (const std::string& part : c.says) EXPECT_NE(line.find(part), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.rfind("kelimage: ", 0), 0u) << c.what << ": " << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.what << ": one line per fault: " << line;
    if (std::string(c.what) == "missing picture") {
      EXPECT_NE(missingStatus, Gdiplus::Ok) << "the log read the host's status away";
      EXPECT_NE(line.find(KelStatusText(missingStatus)), std::string::npos) << line;
#if !defined(_WIN32)
      EXPECT_EQ(missingStatus, Gdiplus::InvalidParameter);
      EXPECT_NE(line.find("no such file"), std::string::npos) << line;
#endif
    }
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

// Rows stored bottom-up save top-down; a stride whose magnitude is no int (INT_MIN), or one
// shorter than a row, is refused before a row is read.
TEST_F(Diagnostics, PixelsSaveWithANegativeStrideAndStridesThatOverflowAreRefused) {
  keltest::GdiplusSession session;
  // Two rows of two pixels, the bottom row first in memory.
  const BYTE rows[2][8] = {{7, 8, 9, 10, 11, 12, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}};
  const std::string path = dir_ + "/bottom_up.png";
  ASSERT_TRUE(KelSaveBgrPng(path.c_str(), rows[1], 2, 2, -8));
  CKelBitmap saved(keltest::Widen(path).c_str());
  ASSERT_EQ(saved.GetWidth(), 2);
  Gdiplus::BitmapData data;
  ASSERT_EQ(saved.GetBitmap()->LockBits(nullptr, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data),
            Gdiplus::Ok);
  const BYTE* top = static_cast<const BYTE*>(data.Scan0);
  const BYTE* bottom = top + data.Stride;
  EXPECT_EQ(std::vector<int>(top, top + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::vector<int>(bottom, bottom + 6), (std::vector<int>{7, 8, 9, 10, 11, 12}));
  saved.GetBitmap()->UnlockBits(&data);

  const std::string refused = dir_ + "/refused.png";
  const int strides[] = {INT_MIN, 5, -5, 0};
  for (int stride : strides) {
    EXPECT_FALSE(KelSaveBgrPng(refused.c_str(), rows[1], 2, 2, stride)) << stride;
    EXPECT_FALSE(std::ifstream(refused).good()) << stride;
  }
  EXPECT_FALSE(KelSaveBgrPng(refused.c_str(), rows[1], INT_MAX, 1, INT_MAX));
  EXPECT_FALSE(KelSaveBgrPng(refused.c_str(), rows[1], 1, INT_MIN, 8));
}
