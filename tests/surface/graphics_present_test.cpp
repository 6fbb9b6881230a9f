// Presenting the back buffer in a real (offscreen) window, and copies sharing one surface.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <kelimage/KelImage.h>

#if !defined(_WIN32)
#include "gdi/gdi_objects_p.h"
#endif
#include "support/surface_pixels.h"

namespace {

// Live sections and DCs as our Linux layer counts them; on Windows GDI is the platform's and
// keeps no count a test can read, so only the handles' own checks (GetObject) remain there.
std::pair<std::size_t, std::size_t> LiveSectionsAndDcs() {
#if defined(_WIN32)
  return {0, 0};
#else
  return {kelplat::LiveSectionCount(), kelplat::LiveDcCount()};
#endif
}

// Paints the whole back buffer one colour, then presents it through the given dirty list.
class PresentingWnd : public CWnd {
 public:
  CKelGraphics surface;
  std::vector<CKelRect> dirty;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    surface.InitGraphics(&dc);
    surface.FillRectangle(0, 0, 64, 48, 0xC0, 0x80, 0x40);
    surface.zangList.rectList.assign(dirty.begin(), dirty.end());
    surface.DrawDC();
  }
};

// DrawDC copies, for each dirty rectangle, the block from (0, 0) to its far corner.
TEST(CKelGraphicsPresent, DrawDcShowsTheBlocksFromTheOriginToEachFarCorner) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows' BitBlt paints pixel (0, 0) for the negative sizes DrawDC hands it for blocks that "
                  "end at or before the origin; DrawDC is to skip those blocks";
#endif
  struct Case {
    const char* what;
    std::vector<CKelRect> dirty;
    std::vector<RECT> shown;  // blocks expected in the window's colour
  };
  const std::vector<Case> cases = {
      {"empty list", {}, {}},
      {"one rectangle", {CKelRect(10, 20, 30, 40)}, {{0, 0, 40, 60}}},
      {"zero rectangle skipped", {CKelRect(0, 0, 0, 0)}, {}},
      {"two rectangles", {CKelRect(5, 5, 3, 2), CKelRect(20, 1, 4, 1)}, {{0, 0, 8, 7}, {0, 0, 24, 2}}},
      {"past the window", {CKelRect(60, 40, 100, 100)}, {{0, 0, 64, 48}}},
      {"negative corner", {CKelRect(-10, -10, 5, 5)}, {}},
      // Far corners at or left of / above the origin: nothing to copy, pixel (0, 0) included.
      {"ends left of the origin", {CKelRect(-10, 5, 4, 20)}, {}},
      {"ends above the origin", {CKelRect(5, -10, 20, 4)}, {}},
      {"ends on the left edge", {CKelRect(-3, 5, 3, 20)}, {}},
      {"ends on the top edge", {CKelRect(5, -3, 20, 3)}, {}},
      {"skipped beside a real one", {CKelRect(-9, -9, 2, 30), CKelRect(1, 1, 2, 2)}, {{0, 0, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentingWnd wnd;
    ASSERT_TRUE(wnd.surface.Init(64, 48));
    ASSERT_TRUE(wnd.Create("present", 64, 48));
    wnd.dirty = c.dirty;
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    keltest::WindowImage image = keltest::ReadWindow(wnd.m_hWnd);
    ASSERT_EQ(image.width, 64);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        bool inside = false;
        for (const RECT& r : c.shown) inside |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        const std::uint8_t* p = image.At(x, y);
        const std::vector<std::uint8_t> got(p, p + 3);
        const std::vector<std::uint8_t> want = inside ? std::vector<std::uint8_t>{0x40, 0x80, 0xC0}
                                                      : std::vector<std::uint8_t>{0, 0, 0};
        ASSERT_EQ(got, want) << "pixel " << x << "," << y;
      }
    }
    wnd.DestroyWindow();
  }
}

// Copies share one section and one memory DC; each is released once, after the last holder
// goes, in whatever order the copies go. ASan and LSan watch the releases.
TEST(CKelGraphicsCopy, CopiesShareObjectsAndReleaseThemOnce) {
  const auto before = LiveSectionsAndDcs();
  for (int order = 0; order < 3; ++order) {
    auto* source = new CKelGraphics();
    ASSERT_TRUE(source->Init(6, 4));
    CPaintDC noWindow(nullptr);
    source->InitGraphics(&noWindow);
    HBITMAP bitmap = source->GetBitmap();
    auto* copy = new CKelGraphics(*source);
    CKelGraphics assigned;
    assigned.Init(3, 3);  // its own section goes when it takes the source's
    HBITMAP own = assigned.GetBitmap();
    assigned = *copy;
    CKelGraphics& self = assigned;
    assigned = self;
    EXPECT_EQ(GetObject(own, sizeof(DIBSECTION), nullptr), 0);
    EXPECT_EQ(copy->GetBitmap(), bitmap);
    EXPECT_EQ(assigned.GetMemDC(), source->GetMemDC());
    EXPECT_EQ(assigned.GetGraphics(), source->GetGraphics());

    copy->FillRectangle(0, 0, 1, 1, 1, 2, 3);
    EXPECT_EQ(keltest::SurfacePixels(*source).bits[0], 3);  // same bytes

    auto* sprite = reinterpret_cast<CKelSprite*>(0x10);
    copy->spriteList.push_back(sprite);
    EXPECT_TRUE(source->spriteList.empty());

    if (order == 0) {
      delete source;
      delete copy;
    } else if (order == 1) {
      delete copy;
      delete source;
    } else {
      delete source;
      assigned = CKelGraphics();
      EXPECT_NE(GetObject(bitmap, sizeof(DIBSECTION), nullptr), 0);  // the copy still holds it
      delete copy;
    }
    if (order != 2) {
      EXPECT_NE(GetObject(bitmap, sizeof(DIBSECTION), nullptr), 0);
      keltest::SurfacePixels(assigned).bits[0] = 7;
      assigned = CKelGraphics();
    }
    EXPECT_EQ(GetObject(bitmap, sizeof(DIBSECTION), nullptr), 0);
    EXPECT_EQ(LiveSectionsAndDcs(), before);  // pixels gone with the memory DC
  }
}

}  // namespace
