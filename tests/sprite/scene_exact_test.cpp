// Host changes that left stale pixels or dangling list entries, one row each: after the frame
// that follows the change, the back buffer must equal a full repaint of the listed sprites in
// key order over the same opaque background, and no list may hold a destroyed sprite. Under
// the sanitizer build the destroyed-sprite rows also prove that nothing reads freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include "support/gdiplus_session.h"
#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

// Both surfaces are this size and the background picture is made exactly this size, so the opaque
// background covers every pixel the comparisons read.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// GDI+ runs before pens, brushes and fonts are made, and the surfaces draw through it.
using keltest::GdiplusSession;

// A surface with an opaque background sprite, a second surface for the full repaint, and the
// pictures and resources of the cases.
struct Stage {
  // The order matters: dir must exist before Picture and BitmapFile write into it, and the
  // surfaces are set up before the background sprite is given its picture.
  Stage() {
    dir = keltest::MakeTempDir("exact");
    // A fixed seed gives every Stage the same pixels, so each row starts from the same scene; the
    // pictures take their bytes from rng in this call order, so reordering the calls changes which
    // pixels each gets.
    std::mt19937 rng(7);
    back = Picture(rng, kWidth, kHeight, true);
    big = Picture(rng, 20, 20, false);
    small = Picture(rng, 8, 8, false);
    lit = Picture(rng, 20, 20, false);
    EXPECT_TRUE(surface.Init(kWidth, kHeight));
    EXPECT_TRUE(expected.Init(kWidth, kHeight));
    surface.InitGraphics(&paint);
    expected.InitGraphics(&paint);
    surface.SetNowFont(&font);
    background.Init(back.get());
    // The sprites live on the heap so a row can destroy one with reset() while a surface still
    // lists it.
    for (auto& s : sprites) s = std::make_unique<CKelSprite>();
    bitmap.Init(BitmapFile(rng, "bitmap").c_str());
  }
  // The surface is cleared first, then the button is released, then the temporary files are
  // removed.
  ~Stage() {
    surface.ClearSprite();
    button.reset();
    keltest::RemoveTree(dir);
  }

  // Every byte starts random; then each fourth byte, the alpha, is forced to 255 for an opaque
  // picture, or else zeroed below 80 (50 becomes 0, 200 stays 200), so see-through pictures hold
  // fully transparent, partial and opaque pixels.
  std::unique_ptr<CKelTga> Picture(std::mt19937& rng, int w, int h, bool opaque) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::uint8_t& b : px) b = static_cast<std::uint8_t>(rng());
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = opaque ? 255 : (px[i] < 80 ? 0 : px[i]);
    const std::string path = dir + "/p" + std::to_string(w) + "x" + std::to_string(h) + ".tga";
    keltest::WriteTga32(path, w, h, px);
    return std::make_unique<CKelTga>(path.c_str());
  }

  // A file of the size of `big` with other pixels, and one for `bitmap`.
  std::string TgaFile(std::mt19937& rng, const char* name) {
    // Unlike Picture, the alpha bytes are left random.
    std::vector<std::uint8_t> px(20 * 20 * 4);
    for (std::uint8_t& b : px) b = static_cast<std::uint8_t>(rng());
    const std::string path = dir + "/" + name + ".tga";
    keltest::WriteTga32(path, 20, 20, px);
    return path;
  }
  // A 16 x 12 picture of three bytes a pixel; the path is widened by copying each char into a
  // wchar_t.
  std::wstring BitmapFile(std::mt19937& rng, const char* name) {
    std::vector<std::uint8_t> px(16 * 12 * 3);
    for (std::uint8_t& b : px) b = static_cast<std::uint8_t>(rng());
    const std::string path = dir + "/" + name + ".bmp";
    keltest::WriteBmp24(path, 16, 12, px);
    return std::wstring(path.begin(), path.end());
  }

  // One frame: the background, then whatever `adds` puts on top, then the redraw.
  void Frame(const std::function<void()>& adds) {
    // InitSprite opens the frame, and the background is added before anything the row adds.
    surface.InitSprite();
    surface.AddSprite(&background, 0, 0, 255);
    adds();
    surface.DrawSprite();
  }

  // Each listed sprite is drawn onto `expected` with the call that fits its kind: font first, then
  // pen, colour, bitmap, then picture. The background is listed and opaque, so `expected` needs no
  // clearing; only the first three bytes of each pixel are compared, so alpha is ignored.
  void ExpectFullRepaint(const char* what) {
    for (CKelSprite* s : surface.spriteList) {
      if (CKelFont* f = s->GetFont()) {
        expected.Draw(s->GetStringW(), s->GetX(), s->GetY(), s->GetWidth(), s->GetHeight(), f, s->GetSolidBrush(),
                      s->GetStringAlignment());
      } else if (CKelPen* p = s->GetPen()) {
        expected.DrawRectangle(p, s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight());
      } else if (CKelColor* c = s->GetColor()) {
        expected.FillRectangle(s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight(), c->GetR(), c->GetG(),
                               c->GetB());
      } else if (CKelBitmap* b = s->GetTga() == nullptr ? s->GetBitmap() : nullptr) {
        expected.Draw(b, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(), s->GetAlpha());
      } else if (s->GetAlpha() == 255) {
        expected.Draw(s->GetTga(), s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight());
      } else {
        expected.Draw(s->GetTga(), s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(),
                      s->GetAlpha());
      }
    }
    const keltest::PixelView a = keltest::SurfacePixels(surface);
    const keltest::PixelView e = keltest::SurfacePixels(expected);
    int stale = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) stale += std::equal(a.At(x, y), a.At(x, y) + 3, e.At(x, y)) ? 0 : 1;
    }
    EXPECT_EQ(0, stale) << what << ": stale pixels";
  }

  // After a row resets sprites[0], A() must not be called again.
  CKelSprite& A() { return *sprites[0]; }
  CKelSprite& B() { return *sprites[1]; }

  // Declared first, so the GDI+ session is constructed before the fonts, pen and bitmap below and
  // destroyed after them.
  GdiplusSession gdiplus;
  // One paint context with no window, shared by both surfaces' InitGraphics.
  CPaintDC paint{nullptr};
  std::string dir;
  std::unique_ptr<CKelTga> back, big, small, lit;
  CKelFont font{10, L"DejaVu Sans", Gdiplus::FontStyleBold};
  // A word that does not fit the label's width wraps, and its second line reaches past the
  // label's bottom: what the platform's layout draws there is not the scene's to trust.
  CKelFont label{12, L"Arial", Gdiplus::FontStyleBold};
  CWnd window;
  // Made on first use by AddLabelOverButton; declared after window, so it is destroyed before it.
  std::unique_ptr<CKelButton> button;
  CKelPen widePen{250, 250, 0, 5.0f, Gdiplus::DashStyleSolid};
  CKelColor fill{200, 30, 30};
  CKelBitmap bitmap;
  // The sprites are declared after the surfaces, so member destruction removes them first, after
  // ClearSprite has run in the destructor body.
  CKelGraphics surface, expected;
  CKelSprite background;
  std::unique_ptr<CKelSprite> sprites[2];
};

// A 66 x 20 label over a picture button at (10, 20).
void AddLabelOverButton(Stage& t, const char* text) {
  // The window and button are made once per Stage, so the second frame adds the same button sprite
  // again.
  if (t.button == nullptr) {
    ASSERT_TRUE(t.window.Create("label over a button", kWidth, kHeight));
    t.button = std::make_unique<CKelButton>();
    t.button->Init(&t.window, 9, 10, 20, t.big.get(), t.lit.get(), t.small.get(), t.big.get());
  }
  t.surface.AddSprite(t.button.get());
  // The label font is made current just before the text sprite is added.
  t.surface.SetNowFont(&t.label);
  t.surface.AddSprite(&t.A(), 8, 22, 66, 20, text, Gdiplus::Color(255, 255, 255, 255), Gdiplus::StringAlignmentCenter);
}

struct Change {
  const char* what;
  std::function<void(Stage&)> before;  // the adds of the first frame
  std::function<void(Stage&)> after;   // the host's change and the adds of the second
};

// Each row runs on a fresh Stage: a first frame with `before`, a second with `after`, then the
// comparison with a full repaint.
TEST(SceneExact, EveryChangeIsRepaintedExactly) {
  Gdiplus::Color white(255, 255, 255, 255), red(255, 255, 0, 0);
  // The rows that capture by reference use these arrays and colours, which outlive the loop.
  char longText[] = "a longer label", shortText[] = "a";
  const Change changes[] = {
      {"alpha changes alone", [](Stage& t) { t.surface.AddSprite(&t.A(), 10, 10, 255); },
       [](Stage& t) { t.surface.AddSprite(&t.A(), 10, 10, 128); }},
      {"a picture swapped in place for a smaller one",
       [](Stage& t) { t.A().Init(t.big.get()); t.surface.AddSprite(&t.A(), 5, 5, 255); },
       [](Stage& t) { t.A().Init(t.small.get()); t.surface.AddSprite(&t.A(), 5, 5, 255); }},
      {"a text made shorter",
       [&](Stage& t) { t.surface.AddSprite(&t.A(), 2, 2, 0, 0, longText, white, Gdiplus::StringAlignmentNear); },
       [&](Stage& t) { t.surface.AddSprite(&t.A(), 2, 2, 0, 0, shortText, white, Gdiplus::StringAlignmentNear); }},
      {"a text recoloured",
       [&](Stage& t) { t.surface.AddSprite(&t.A(), 2, 2, 0, 0, longText, white, Gdiplus::StringAlignmentNear); },
       [&](Stage& t) { t.surface.AddSprite(&t.A(), 2, 2, 0, 0, longText, red, Gdiplus::StringAlignmentNear); }},
      {"a five-pixel pen moved",
       [](Stage& t) { t.A().Init(&t.widePen, 1); t.surface.AddSprite(&t.A(), 20, 20, 10, 10, 0, 0, 255); },
       [](Stage& t) { t.surface.AddSprite(&t.A(), 34, 26, 10, 10, 0, 0, 255); }},
      {"two overlapping sprites swap their order",
       [](Stage& t) {
         // B overlaps A: small at (15, 15) lies inside big's 20 x 20 at (10, 10), so the two
         // orders give different pixels.
         t.B().Init(t.small.get());
         t.surface.AddSprite(&t.A(), 10, 10, 255);
         t.surface.AddSprite(&t.B(), 15, 15, 255);
       },
       [](Stage& t) {
         t.surface.AddSprite(&t.B(), 15, 15, 255);
         t.surface.AddSprite(&t.A(), 10, 10, 255);
       }},
      {"a colour changed in place", [](Stage& t) { t.A().Init(&t.fill); t.surface.AddSprite(&t.A(), 3, 3, 30, 20, 0, 0, 255); },
       [](Stage& t) { t.fill.Init(10, 200, 10); t.surface.AddSprite(&t.A(), 3, 3, 30, 20, 0, 0, 255); }},
      {"a label whose word wraps past its box, over a picture, then its text changed",
       [](Stage& t) {
         t.B().Init(t.big.get());
         t.surface.AddSprite(&t.B(), 10, 20, 255);
         t.surface.SetNowFont(&t.label);
         t.surface.AddSprite(&t.A(), 8, 22, 66, 20, "Resume", Gdiplus::Color(255, 255, 255, 255),
                             Gdiplus::StringAlignmentCenter);
       },
       [](Stage& t) {
         t.surface.AddSprite(&t.B(), 10, 20, 255);
         t.surface.AddSprite(&t.A(), 8, 22, 66, 20, "Pause", Gdiplus::Color(255, 255, 255, 255),
                             Gdiplus::StringAlignmentCenter);
       }},
      {"a label whose word wraps past its box, over a button that lights up, then its text changed",
       [](Stage& t) { AddLabelOverButton(t, "Resume"); },
       [](Stage& t) {
         // (15, 25) lies inside the 20 x 20 button at (10, 20), so the move changes the button's
         // look under the label.
         t.button->OnMouseMove(15, 25);
         AddLabelOverButton(t, "Pause");
       }},
      // A picture's pixels change behind the sprite, its size and place the same.
      {"a picture reloaded in place from a file of the same size",
       [](Stage& t) { t.surface.AddSprite(&t.A(), 5, 5, 255); },
       [](Stage& t) {
         // A seed other than the Stage's 7 makes the twin's pixels differ from big's.
         std::mt19937 rng(11);
         EXPECT_TRUE(t.big->Init(t.TgaFile(rng, "twin").c_str()));
         t.surface.AddSprite(&t.A(), 5, 5, 255);
       }},
      {"a picture whose reload failed (no pixels, the size kept)",
       [](Stage& t) { t.surface.AddSprite(&t.A(), 5, 5, 255); },
       [](Stage& t) {
         // The failed load must keep the width at 20, so the sprite's size and place stay the same
         // and only its pixels change.
         EXPECT_FALSE(t.big->Init((t.dir + "/missing.tga").c_str()));
         EXPECT_EQ(20u, t.big->GetWidth());
         t.surface.AddSprite(&t.A(), 5, 5, 255);
       }},
      {"a picture written through its buffer",
       [](Stage& t) { t.surface.AddSprite(&t.A(), 5, 5, 128); },
       [](Stage& t) {
         // All 400 pixels are written straight through the buffer, with no call on the picture
         // that could report the change; alpha stays 128 in both frames, so the blend shows the
         // new pixels.
         std::uint32_t* px = t.big->GetBuffer();
         for (int i = 0; i < 20 * 20; ++i) px[i] = 0xff10c020u;
         t.surface.AddSprite(&t.A(), 5, 5, 128);
       }},
      {"a bitmap reloaded in place from a file of the same size",
       [](Stage& t) { t.A().Init(&t.bitmap); t.surface.AddSprite(&t.A(), 7, 3, 255); },
       [](Stage& t) {
         std::mt19937 rng(13);
         t.bitmap.Init(t.BitmapFile(rng, "twin").c_str());
         t.surface.AddSprite(&t.A(), 7, 3, 255);
       }},
      {"a bitmap whose reload failed", [](Stage& t) { t.A().Init(&t.bitmap); t.surface.AddSprite(&t.A(), 7, 3, 255); },
       [](Stage& t) {
         t.bitmap.Init(L"/nonexistent/missing.bmp");
         t.surface.AddSprite(&t.A(), 7, 3, 255);
       }},
      {"a bitmap written through a lock", [](Stage& t) { t.A().Init(&t.bitmap); t.surface.AddSprite(&t.A(), 7, 3, 200); },
       [](Stage& t) {
         // The whole bitmap is locked for writing; rows are reached through Stride because a
         // 48-byte row may be padded, and row byte i becomes 40 + i.
         Gdiplus::Rect whole(0, 0, 16, 12);
         Gdiplus::BitmapData data{};
         ASSERT_EQ(Gdiplus::Ok, t.bitmap.GetBitmap()->LockBits(&whole, Gdiplus::ImageLockModeWrite,
                                                              PixelFormat24bppRGB, &data));
         for (int y = 0; y < 12; ++y) {
           auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
           for (int i = 0; i < 16 * 3; ++i) row[i] = static_cast<std::uint8_t>(40 + i);
         }
         t.bitmap.GetBitmap()->UnlockBits(&data);
         t.surface.AddSprite(&t.A(), 7, 3, 200);
       }},
      {"a colour key set on a listed bitmap",
       [](Stage& t) { t.A().Init(&t.bitmap); t.surface.AddSprite(&t.A(), 7, 3, 255); },
       [](Stage& t) {
         // A one-pixel read lock on (2, 2); 24-bit pixels are stored blue, green, red, so the key
         // matches at least that pixel.
         Gdiplus::Rect pixel(2, 2, 1, 1);
         Gdiplus::BitmapData data{};
         ASSERT_EQ(Gdiplus::Ok, t.bitmap.GetBitmap()->LockBits(&pixel, Gdiplus::ImageLockModeRead,
                                                              PixelFormat24bppRGB, &data));
         const auto* bgr = static_cast<const std::uint8_t*>(data.Scan0);
         const std::uint8_t b = bgr[0], g = bgr[1], r = bgr[2];
         t.bitmap.GetBitmap()->UnlockBits(&data);
         t.bitmap.SetColorKey(r, g, b);
         t.surface.AddSprite(&t.A(), 7, 3, 255);
       }},
      {"a listed sprite destroyed", [](Stage& t) { t.surface.AddSprite(&t.A(), 10, 10, 255); },
       [](Stage& t) { t.sprites[0].reset(); }},
      {"a sprite the host put on the list, then added",
       [](Stage& t) { t.surface.AddSprite(&t.B(), 30, 5, 255); },
       [](Stage& t) {
         // The host lists A itself, then AddSprite adds it; the count proves A ends up listed
         // once, not twice.
         t.surface.spriteList.push_back(&t.A());
         t.surface.AddSprite(&t.A(), 12, 12, 128);
         EXPECT_EQ(1, std::count(t.surface.spriteList.begin(), t.surface.spriteList.end(), &t.A()));
       }},
  };
  // Every row starts with A holding `big`; rows that Init A themselves replace that.
  for (const Change& change : changes) {
    Stage t;
    t.A().Init(t.big.get());
    t.Frame([&] { change.before(t); });
    t.Frame([&] { change.after(t); });
    t.ExpectFullRepaint(change.what);
  }
}

// Three lists hold the sprites: the drawing surface, a copy made from it, and a surface that never
// drew, whose list the host also writes.
TEST(SceneExact, DestroyedSpritesLeaveEveryListAndCopy) {
  Stage t;
  CKelGraphics other;
  ASSERT_TRUE(other.Init(kWidth, kHeight));
  t.A().Init(t.big.get());
  t.B().Init(t.small.get());
  t.Frame([&] {
    t.surface.AddSprite(&t.A(), 1, 1, 255);
    t.surface.AddSprite(&t.B(), 9, 9, 255);
  });
  // `other` gets A through AddSprite without an opening InitSprite.
  other.AddSprite(&t.A(), 5, 5, 255);
  CKelGraphics copy(t.surface);
  other.spriteList.push_back(&t.B());  // written by the host: the next frame opening seats it
  other.InitSprite();
  // Both sprites are destroyed while all three lists still point at them.
  t.sprites[0].reset();
  t.sprites[1].reset();
  EXPECT_EQ(std::vector<CKelSprite*>{&t.background}, t.surface.spriteList);
  EXPECT_EQ(std::vector<CKelSprite*>{&t.background}, copy.spriteList);
  EXPECT_TRUE(other.spriteList.empty());
  // Only the background is added, so the areas A and B covered must be redrawn from it.
  t.Frame([] {});
  t.ExpectFullRepaint("two listed sprites destroyed");
  // No pixels are compared here; both calls only need to run without reaching a destroyed sprite.
  copy.DrawSprite();
  other.DrawSprite();
}

// A button deleted by its parent's command handler while a surface lists its sprite: the next
// frame must not touch it.
class DeletingWindow : public CWnd {
 public:
  std::unique_ptr<CKelButton> button;

 protected:
  // The button is deleted from inside the parent's handling of the button's own notification; TRUE
  // reports it handled.
  BOOL OnCommand(WPARAM, LPARAM) override {
    button.reset();
    return TRUE;
  }
};

TEST(SceneExact, AButtonDeletedByItsParentLeavesTheList) {
  Stage t;
  DeletingWindow window;
  ASSERT_TRUE(window.Create("deleting", 32, 32));
  window.button = std::make_unique<CKelButton>();
  // All four pictures are `big`, so the button's look does not change as it is pressed.
  window.button->Init(&window, 7, 4, 4, t.big.get(), t.big.get(), t.big.get(), t.big.get());
  t.Frame([&] { t.surface.AddSprite(window.button.get()); });
  // The background and the button's sprite.
  ASSERT_EQ(2u, t.surface.spriteList.size());
  // A press and release at (5, 5), inside the button, sends the command whose handler deletes the
  // button.
  window.button->OnMouseDown(5, 5);
  window.button->OnMouseUp(5, 5);
  // Proves the handler ran, so the list check below is about a destroyed button.
  ASSERT_EQ(nullptr, window.button);
  EXPECT_EQ(std::vector<CKelSprite*>{&t.background}, t.surface.spriteList);
  t.Frame([] {});
  t.ExpectFullRepaint("the deleted button's area");
}

}  // namespace
