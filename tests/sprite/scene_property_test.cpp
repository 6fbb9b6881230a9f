// The scene pass against a from-scratch repaint. Random scenes of TGA (per-pixel alpha),
// keyed bitmap and colour sprites over a full-surface opaque TGA, moved, added, removed and
// restacked (a restacked sprite also moves) over many frames, partly off the surface, with
// constant alphas. After every DrawSprite the back buffer must equal a second surface on which
// the same listed sprites are drawn whole in key order. Case i is seeded with i; a mismatch
// names the seed, the frame and the first differing pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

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

struct Resources {
  std::string dir = keltest::MakeTempDir("scene");
  std::unique_ptr<CKelTga> background;
  std::deque<CKelTga> tgas;
  std::deque<CKelBitmap> bitmaps;
  std::deque<CKelColor> colors;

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
  }
  ~Resources() { keltest::RemoveTree(dir); }
};

struct Item {
  CKelSprite sprite;
  bool shown = false;
  int x = 0, y = 0, w = 0, h = 0, srcX = 0, srcY = 0;
  unsigned char alpha = 255;
};

void Randomise(std::mt19937& rng, Resources& res, Item& item) {
  const unsigned kind = rng() % 10;
  if (kind < 4) {
    item.sprite.Init(&res.tgas[rng() % res.tgas.size()]);
  } else if (kind < 8) {
    item.sprite.Init(&res.bitmaps[rng() % res.bitmaps.size()]);
  } else {
    item.sprite.Init(&res.colors[rng() % res.colors.size()]);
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
  const unsigned a = rng() % 4;
  item.alpha = a == 0 ? 255 : (a == 1 ? 254 : static_cast<unsigned char>(rng()));
}

// What the scene should show: every listed sprite drawn whole, in list (key) order.
void Repaint(CKelGraphics& target, const std::vector<CKelSprite*>& list) {
  for (CKelSprite* s : list) {
    if (CKelColor* c = s->GetColor()) {
      target.FillRectangle(s->GetPenX(), s->GetPenY(), s->GetPenWidth(), s->GetPenHeight(), c->GetR(), c->GetG(),
                           c->GetB());
    } else if (CKelTga* t = s->GetTga()) {
      if (s->GetAlpha() == 255) {
        target.Draw(t, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight());
      } else {
        target.Draw(t, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(), s->GetAlpha());
      }
    } else if (CKelBitmap* b = s->GetBitmap()) {
      if (s->GetAlpha() == 255) {
        target.Draw(b, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight());
      } else {
        target.Draw(b, s->GetX(), s->GetY(), s->GetSrcX(), s->GetSrcY(), s->GetWidth(), s->GetHeight(), s->GetAlpha());
      }
    }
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

void RunScene(unsigned seed, int frames) {
  std::mt19937 rng(seed);
  Resources res(rng);
  CKelGraphics surface;
  CKelGraphics expected;
  ASSERT_TRUE(surface.Init(kWidth, kHeight));
  ASSERT_TRUE(expected.Init(kWidth, kHeight));
  CKelSprite background;
  background.Init(res.background.get());
  std::deque<Item> items(12);
  for (Item& item : items) {
    Randomise(rng, res, item);
    Move(rng, item);
    item.shown = rng() % 2 == 0;
  }
  std::vector<Item*> order;
  for (Item& item : items) order.push_back(&item);
  for (int frame = 0; frame < frames; ++frame) {
    for (int changes = static_cast<int>(rng() % 4); changes > 0; --changes) {
      Item& item = items[rng() % items.size()];
      const unsigned what = rng() % 10;
      if (what < 4) {
        Move(rng, item);
      } else if (what < 6) {
        item.shown = !item.shown;
      } else if (what < 8) {  // restack: to the top, and moved
        Move(rng, item);
        order.erase(std::find(order.begin(), order.end(), &item));
        order.push_back(&item);
      } else if (what < 9) {
        // A new kind puts the placement back to (0, 0, 0, 0); the area it was drawn in is dirty
        // only if a DrawSprite sees that before the next SetRect, so it leaves the scene now.
        Randomise(rng, res, item);
        item.shown = false;
      }
    }
    surface.InitSprite();
    surface.AddSprite(&background, 0, 0, 255);
    for (Item* item : order) {
      if (!item->shown) continue;
      surface.AddSprite(&item->sprite, item->x, item->y, item->w, item->h, item->srcX, item->srcY, item->alpha);
    }
    surface.DrawSprite();
    Repaint(expected, surface.spriteList);
    const std::string difference = FirstDifference(surface, expected);
    ASSERT_TRUE(difference.empty()) << "seed " << seed << " frame " << frame << ": " << difference;
  }
}

TEST(SceneProperty, PartialRedrawEqualsAFullRepaint) {
  for (unsigned seed = 0; seed < 40; ++seed) RunScene(seed, 150);
}

}  // namespace
