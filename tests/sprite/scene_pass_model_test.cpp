// The fast scene pass against the plain step-by-step reference (removal from the front, the
// Shell sort on the list itself, propagation restarting from the front, pieces for every dirty
// rectangle in list order, Zang cleared after every sprite). Two surfaces start alike and get
// the same calls; one closes each frame with the fast pass, the other with the reference. After
// every frame the list, the dirty list, every sprite's flags and every pixel must agree.
// Frames mix what hosts do: moves, sprites leaving and coming back, host-set keys (equal keys
// included), cleared update marks, frames without InitSprite, colour fills that chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/image_files.h"
#include "support/surface_pixels.h"
#include "sprite/scene_prepare_p.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr int kSprites = 24;

// One redraw through the given form of the pass, whatever the environment chose.
void DrawWith(CKelGraphics& g, kel::ScenePath path) {
  const kel::ScenePath chosen = kel::ActiveScenePath();
  kel::ForceScenePath(path);
  g.DrawSprite();
  kel::ForceScenePath(chosen);
}

struct Look {
  int kind;  // 0 TGA, 1 bitmap, 2 colour
  int resource;
  int x, y, w, h, srcX, srcY;
  unsigned char alpha;
  bool shown;
};

struct World {
  std::string dir = keltest::MakeTempDir("scenemodel");
  std::deque<CKelTga> tgas;
  std::deque<CKelBitmap> bitmaps;
  std::deque<CKelColor> colors;

  explicit World(std::mt19937& rng) {
    for (int i = 0; i < 3; ++i) {
      const int w = 4 + static_cast<int>(rng() % 24), h = 4 + static_cast<int>(rng() % 24);
      std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w) * h * 4), bgr(static_cast<std::size_t>(w) * h * 3);
      for (std::uint8_t& b : bgra) b = static_cast<std::uint8_t>(rng());
      for (std::size_t k = 3; k < bgra.size(); k += 4) bgra[k] = rng() % 3 == 0 ? 255 : (rng() % 2 ? 0 : bgra[k]);
      for (std::size_t k = 0; k < bgr.size(); ++k) bgr[k] = rng() % 4 == 0 ? static_cast<std::uint8_t>(3 - k % 3) : static_cast<std::uint8_t>(rng());
      const std::string tga = dir + "/t" + std::to_string(i) + ".tga", bmp = dir + "/b" + std::to_string(i) + ".bmp";
      keltest::WriteTga32(tga, w, h, bgra);
      keltest::WriteBmp24(bmp, w, h, bgr);
      tgas.emplace_back(tga.c_str());
      bitmaps.emplace_back(keltest::Widen(bmp).c_str(), 1, 2, 3);
      colors.emplace_back(static_cast<unsigned char>(rng()), static_cast<unsigned char>(rng()), static_cast<unsigned char>(rng()));
    }
  }
  ~World() { keltest::RemoveTree(dir); }

  void Give(CKelSprite& s, const Look& look) {
    if (look.kind == 0) s.Init(&tgas[look.resource]);
    else if (look.kind == 1) s.Init(&bitmaps[look.resource]);
    else s.Init(&colors[look.resource]);
  }
};

Look RandomLook(std::mt19937& rng) {
  Look l;
  l.kind = static_cast<int>(rng() % 3);
  l.resource = static_cast<int>(rng() % 3);
  l.x = static_cast<int>(rng() % (kWidth + 30)) - 15;
  l.y = static_cast<int>(rng() % (kHeight + 30)) - 15;
  l.w = rng() % 2 ? 0 : static_cast<int>(rng() % 30) - 2;
  l.h = rng() % 2 ? 0 : static_cast<int>(rng() % 30) - 2;
  l.srcX = rng() % 3 == 0 ? static_cast<int>(rng() % 6) : 0;
  l.srcY = rng() % 3 == 0 ? static_cast<int>(rng() % 6) : 0;
  l.alpha = rng() % 2 ? 255 : static_cast<unsigned char>(rng());
  l.shown = rng() % 4 != 0;
  return l;
}

std::vector<int> Positions(const std::vector<CKelSprite*>& list, std::deque<CKelSprite>& sprites) {
  std::vector<int> at;
  for (CKelSprite* s : list) {
    int i = 0;
    while (i < static_cast<int>(sprites.size()) && &sprites[i] != s) ++i;
    at.push_back(i);
  }
  return at;
}

bool SamePixels(CKelGraphics& a, CKelGraphics& b) {
  const keltest::PixelView pa = keltest::SurfacePixels(a), pb = keltest::SurfacePixels(b);
  for (int y = 0; y < kHeight; ++y) {
    if (!std::equal(pa.At(0, y), pa.At(0, y) + kWidth * 3, pb.At(0, y))) return false;
  }
  return true;
}

void RunModel(unsigned seed) {
  std::mt19937 rng(seed);
  World world(rng);
  CKelGraphics real, plain;
  ASSERT_TRUE(real.Init(kWidth, kHeight));
  ASSERT_TRUE(plain.Init(kWidth, kHeight));
  std::deque<CKelSprite> a(kSprites), b(kSprites);  // deques: addresses stay put
  std::vector<Look> looks;
  for (int i = 0; i < kSprites; ++i) {
    looks.push_back(RandomLook(rng));
    world.Give(a[i], looks[i]);
    world.Give(b[i], looks[i]);
  }
  for (int frame = 0; frame < 60; ++frame) {
    for (int k = static_cast<int>(rng() % 5); k > 0; --k) {
      const int i = static_cast<int>(rng() % kSprites);
      const Look next = RandomLook(rng);
      looks[i].x = next.x;
      looks[i].y = next.y;
      if (rng() % 3 == 0) looks[i].shown = !looks[i].shown;
    }
    const bool openFrame = rng() % 5 != 0;
    if (openFrame) {
      real.InitSprite();
      plain.InitSprite();
    }
    for (int i = 0; i < kSprites; ++i) {
      const Look& l = looks[i];
      if (!l.shown) continue;
      real.AddSprite(&a[i], l.x, l.y, l.w, l.h, l.srcX, l.srcY, l.alpha);
      plain.AddSprite(&b[i], l.x, l.y, l.w, l.h, l.srcX, l.srcY, l.alpha);
    }
    for (int k = static_cast<int>(rng() % 3); k > 0; --k) {  // host-set keys, often equal
      const int i = static_cast<int>(rng() % kSprites), key = static_cast<int>(rng() % 4);
      a[i].SetSort(key);
      b[i].SetSort(key);
    }
    if (rng() % 6 == 0) {
      const int i = static_cast<int>(rng() % kSprites);
      a[i].SetUpdate(0);
      b[i].SetUpdate(0);
    }
    DrawWith(real, kel::ScenePath::Fast);
    DrawWith(plain, kel::ScenePath::Reference);
    const std::string where = "seed " + std::to_string(seed) + " frame " + std::to_string(frame);
    ASSERT_EQ(Positions(plain.spriteList, b), Positions(real.spriteList, a)) << where;
    ASSERT_EQ(std::vector<CKelRect>(plain.zangList.rectList.begin(), plain.zangList.rectList.end()),
              std::vector<CKelRect>(real.zangList.rectList.begin(), real.zangList.rectList.end()))
        << where;
    for (int i = 0; i < kSprites; ++i) {
      ASSERT_EQ(b[i].IsZang(), a[i].IsZang()) << where << " sprite " << i;
      ASSERT_EQ(b[i].GetUpdate(), a[i].GetUpdate()) << where << " sprite " << i;
    }
    ASSERT_TRUE(SamePixels(real, plain)) << where;
  }
}

TEST(ScenePassModel, DrawSpriteMatchesThePlainStepsOnRandomFrames) {
  for (unsigned seed = 0; seed < 60; ++seed) RunModel(seed);
}

}  // namespace
