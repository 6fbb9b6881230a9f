// The scene pass against a from-scratch repaint, whatever the host does through the API. Random
// scenes of TGA (per-pixel alpha), keyed bitmap, colour, pen (one and five pixels wide), hatch
// and text sprites over a full-surface opaque TGA. Between frames the host moves sprites,
// changes their alpha, swaps pictures for others of other sizes in place, changes texts and
// text colours, recolours a shared colour, swaps the order of sprites without moving them,
// hides them, destroys them while they are listed, and writes the public list itself. After
// every DrawSprite the back buffer must equal a second surface on which the listed sprites are
// drawn whole in key order. Case i is seeded with i; a mismatch names the seed, the frame, the
// last actions and the first differing pixel. CTest runs it with both pixel paths and both
// forms of the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include "support/full_repaint.h"
#include "support/gdiplus_session.h"
#include "support/image_files.h"
#include "support/surface_pixels.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

std::vector<std::uint8_t> RandomBytes(std::mt19937& rng, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

// TGA pixels with runs of fully transparent, fully opaque and partial alpha.
std::vector<std::uint8_t> TgaPixels(std::mt19937& rng, int w, int h) {
  std::vector<std::uint8_t> px = RandomBytes(rng, static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 3; i < px.size(); i += 4) {
    const unsigned pick = rng() % 4;
    px[i] = pick == 0 ? 0 : (pick == 1 ? 255 : px[i]);
  }
  return px;
}

// Bitmap pixels where about a third hit the colour key (1, 2, 3).
std::vector<std::uint8_t> KeyedPixels(std::mt19937& rng, int w, int h) {
  std::vector<std::uint8_t> px = RandomBytes(rng, static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < px.size(); i += 3) {
    if (rng() % 3 == 0) {
      px[i] = 3;
      px[i + 1] = 2;
      px[i + 2] = 1;
    }
  }
  return px;
}

// GDI+ runs before pens, brushes and fonts are made, and the surfaces draw through it.
using keltest::GdiplusSession;

enum Kind { kTga, kBitmap, kFill, kPen, kHatch, kText, kKinds };

struct Resources {
  std::string dir = keltest::MakeTempDir("scene");
  std::unique_ptr<CKelTga> background;
  std::deque<CKelTga> tgas;
  std::deque<CKelBitmap> bitmaps;
  std::deque<CKelColor> colors;
  std::deque<CKelPen> pens;
  CKelBrush hatch{Gdiplus::HatchStyleDiagonalCross, Gdiplus::Color(255, 250, 240, 10), Gdiplus::Color(90, 0, 0, 200)};
  CKelFont font{9, L"DejaVu Sans", Gdiplus::FontStyleRegular};

  explicit Resources(std::mt19937& rng) {
    std::vector<std::uint8_t> back = RandomBytes(rng, kWidth * kHeight * 4);
    for (std::size_t i = 3; i < back.size(); i += 4) back[i] = 255;
    keltest::WriteTga32(dir + "/back.tga", kWidth, kHeight, back);
    background = std::make_unique<CKelTga>((dir + "/back.tga").c_str());
    for (int i = 0; i < 3; ++i) {
      const int w = 5 + static_cast<int>(rng() % 30);
      const int h = 5 + static_cast<int>(rng() % 30);
      const std::string tga = dir + "/t" + std::to_string(i) + ".tga";
      keltest::WriteTga32(tga, w, h, TgaPixels(rng, w, h));
      tgas.emplace_back(tga.c_str());
      const std::string bmp = dir + "/b" + std::to_string(i) + ".bmp";
      keltest::WriteBmp24(bmp, w, h, KeyedPixels(rng, w, h));
      bitmaps.emplace_back(keltest::Widen(bmp).c_str(), 1, 2, 3);
      colors.emplace_back(static_cast<unsigned char>(rng()), static_cast<unsigned char>(rng()),
                          static_cast<unsigned char>(rng()));
    }
    pens.emplace_back(250, 30, 30, 1.0f, Gdiplus::DashStyleSolid);
    pens.emplace_back(20, 250, 60, 5.0f, Gdiplus::DashStyleSolid);
    pens.emplace_back(240, 240, 240, 3.0f, Gdiplus::DashStyleDash);
  }
  ~Resources() { keltest::RemoveTree(dir); }
};

const char* const kTexts[] = {"", "a", "Hi", "label", "a longer label", "\xC3\xA9t\xC3\xA9"};

// A sprite as the host drives it: what it is and where it goes next frame.
struct Item {
  std::unique_ptr<CKelSprite> sprite;
  Kind kind = kTga;
  int resource = 0, box = 0;
  bool shown = false;
  int x = 0, y = 0, w = 0, h = 0, srcX = 0, srcY = 0;
  unsigned char alpha = 255;
  const char* text = "";
  Gdiplus::Color ink;
};

void GiveLook(Resources& res, Item& item) {
  CKelSprite& s = *item.sprite;
  switch (item.kind) {
    case kTga: s.Init(&res.tgas[item.resource]); break;
    case kBitmap: s.Init(&res.bitmaps[item.resource]); break;
    case kFill: s.Init(&res.colors[item.resource]); break;
    case kPen: s.Init(&res.pens[item.resource], item.box); break;
    case kHatch: s.Init(&res.hatch); break;
    default: break;  // text: every AddSprite of the frame gives it its text and colour
  }
}

void Move(std::mt19937& rng, Item& item) {
  item.x = static_cast<int>(rng() % (kWidth + 40)) - 20;
  item.y = static_cast<int>(rng() % (kHeight + 40)) - 20;
  const bool natural = rng() % 2 == 0;
  item.w = natural ? 0 : 1 + static_cast<int>(rng() % 30);
  item.h = natural ? 0 : 1 + static_cast<int>(rng() % 30);
  item.srcX = rng() % 3 == 0 ? static_cast<int>(rng() % 8) : 0;
  item.srcY = rng() % 3 == 0 ? static_cast<int>(rng() % 8) : 0;
}

unsigned char RandomAlpha(std::mt19937& rng) {
  const unsigned a = rng() % 4;
  return a == 0 ? 255 : (a == 1 ? 254 : static_cast<unsigned char>(rng()));
}

void NewSprite(std::mt19937& rng, Resources& res, Item& item) {
  item.sprite = std::make_unique<CKelSprite>();
  item.kind = static_cast<Kind>(rng() % kKinds);
  item.resource = static_cast<int>(rng() % 3);
  item.box = static_cast<int>(rng() % 2);
  item.text = kTexts[rng() % 6];
  item.ink = Gdiplus::Color(255, static_cast<BYTE>(rng()), static_cast<BYTE>(rng()), static_cast<BYTE>(rng()));
  item.alpha = RandomAlpha(rng);
  GiveLook(res, item);
  Move(rng, item);
}

void AddToFrame(CKelGraphics& surface, Item& item) {
  CKelSprite* s = item.sprite.get();
  if (item.kind == kText) {
    surface.AddSprite(s, item.x, item.y, item.w, item.h, const_cast<char*>(item.text), item.ink,
                      Gdiplus::StringAlignmentCenter);
  } else {
    surface.AddSprite(s, item.x, item.y, item.w, item.h, item.srcX, item.srcY, item.alpha);
  }
}

// Empty when equal, else where and how the first pixel differs.
std::string FirstDifference(CKelGraphics& actual, CKelGraphics& expected) {
  const keltest::PixelView a = keltest::SurfacePixels(actual);
  const keltest::PixelView e = keltest::SurfacePixels(expected);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        if (a.At(x, y)[c] != e.At(x, y)[c]) {
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) + ": " +
                 std::to_string(a.At(x, y)[c]) + " instead of " + std::to_string(e.At(x, y)[c]);
        }
      }
    }
  }
  return {};
}

struct Host {
  GdiplusSession gdiplus;
  std::mt19937 rng;
  Resources res;
  CPaintDC paint{nullptr};
  CKelGraphics surface;
  std::deque<Item> items;
  std::vector<Item*> order;  // bottom to top
  std::vector<CKelSprite*> unseen;  // written into the list since the surface last looked
  std::string actions;

  explicit Host(unsigned seed) : rng(seed), res(rng), items(12) {
    surface.Init(kWidth, kHeight);
    surface.InitGraphics(&paint);
    for (Item& item : items) {
      NewSprite(rng, res, item);
      item.shown = rng() % 2 == 0;
      order.push_back(&item);
    }
  }

  std::vector<CKelSprite*>& List() { return surface.spriteList; }
  bool Listed(CKelSprite* s) { return std::find(List().begin(), List().end(), s) != List().end(); }

  // Writes the public list: puts a sprite on it that it does not hold, or takes one off.
  void WriteList(Item& item) {
    if (item.sprite == nullptr) return;
    CKelSprite* s = item.sprite.get();
    if (!Listed(s)) {
      List().push_back(s);
      unseen.push_back(s);
      actions += "push ";
    } else if (rng() % 2 == 0) {
      List().erase(std::find(List().begin(), List().end(), s));
      actions += "erase ";
    }
  }

  void Act(Item& item) {
    const unsigned what = rng() % 12;
    if (item.sprite == nullptr) {
      NewSprite(rng, res, item);
      actions += "new ";
      return;
    }
    switch (what) {
      case 0: case 1: Move(rng, item); actions += "move "; break;
      case 2: item.alpha = RandomAlpha(rng); actions += "alpha "; break;
      case 3:  // another picture (text, colour) of the same kind, in place
        item.resource = static_cast<int>(rng() % 3);
        item.text = kTexts[rng() % 6];
        GiveLook(res, item);
        actions += "swap ";
        break;
      case 4: item.ink = Gdiplus::Color(255, static_cast<BYTE>(rng()), 9, 99); actions += "ink "; break;
      case 5: {  // two sprites trade places in the order, neither moves
        Item* other = &items[rng() % items.size()];
        std::iter_swap(std::find(order.begin(), order.end(), &item), std::find(order.begin(), order.end(), other));
        actions += "restack ";
        break;
      }
      case 6: item.shown = !item.shown; actions += "toggle "; break;
      case 7:
        // A pointer the host wrote into the list is known to the surface from its next
        // operation on: destroying the sprite before that would leave it listed.
        if (std::find(unseen.begin(), unseen.end(), item.sprite.get()) != unseen.end()) break;
        item.sprite.reset();
        actions += "destroy ";
        break;
      case 8: WriteList(item); break;
      case 9:
        res.colors[rng() % 3].Init(static_cast<unsigned char>(rng()), 7, static_cast<unsigned char>(rng()));
        actions += "recolour ";
        break;
      default: break;
    }
  }

  void Frame() {
    actions.clear();
    for (int changes = static_cast<int>(rng() % 4); changes > 0; --changes) Act(items[rng() % items.size()]);
    surface.InitSprite();
    unseen.clear();
    surface.AddSprite(&backgroundSprite, 0, 0, 255);
    for (Item* item : order) {
      if (item->shown && item->sprite != nullptr) AddToFrame(surface, *item);
    }
    if (rng() % 10 == 0) WriteList(items[rng() % items.size()]);  // after the adds, before the redraw
    surface.DrawSprite();
    unseen.clear();
  }

  CKelSprite backgroundSprite;
};

void RunScene(unsigned seed, int frames) {
  Host host(seed);
  host.backgroundSprite.Init(host.res.background.get());
  CKelGraphics expected;
  CPaintDC paint{nullptr};
  ASSERT_TRUE(expected.Init(kWidth, kHeight));
  expected.InitGraphics(&paint);
  for (int frame = 0; frame < frames; ++frame) {
    host.Frame();
    for (CKelSprite* s : host.surface.spriteList) keltest::PaintWhole(expected, s);
    const std::string difference = FirstDifference(host.surface, expected);
    ASSERT_TRUE(difference.empty()) << "seed " << seed << " frame " << frame << " after " << host.actions << ": "
                                    << difference;
  }
}

TEST(SceneProperty, PartialRedrawEqualsAFullRepaintWhateverTheHostDoes) {
  for (unsigned seed = 0; seed < 40; ++seed) RunScene(seed, 150);
}

}  // namespace
