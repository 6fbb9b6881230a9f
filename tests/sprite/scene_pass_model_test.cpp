// The fast scene pass against the plain step-by-step reference (removal from the front, the
// Shell sort on the list itself, propagation restarting from the front, pieces for every dirty
// rectangle in list order, Zang cleared after every sprite). Two surfaces start alike and get
// the same calls; one closes each frame with the fast pass, the other with the reference. After
// every frame the list, the dirty list, every sprite's flags and every pixel must agree.
// Frames mix what hosts do: moves, sprites leaving and coming back, host-set keys (equal keys
// included), cleared update marks, frames without InitSprite, colour fills that chain.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "sprite/scene_model_world.h"

namespace {

using namespace keltest::scene_model;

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
