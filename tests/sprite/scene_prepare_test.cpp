// Bookkeeping of the scene pass against plain literal forms: the Shell sort, the removal and
// the dirty propagation (which restarts from the front after every mark).
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include <kelimage/CKelBrush.h>
#include <kelimage/CKelColor.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelTga.h>
#include <kelimage/CKelZang.h>

#include "sprite/scene_book_p.h"
#include "sprite/scene_prepare_p.h"

namespace {

using kel::SpriteList;

// Propagation exactly as written out: after each mark, start again at the front.
std::vector<CKelRect> Entries(const CKelZang& zang) { return {zang.rectList.begin(), zang.rectList.end()}; }

TEST(ShellSort, EqualKeysFollowTheProcedure) {
  std::deque<CKelSprite> sprites(4);
  const int keys[4] = {0, 1, 0, 0};
  SpriteList list;
  for (int i = 0; i < 4; ++i) {
    sprites[i].SetSort(keys[i]);
    list.push_back(&sprites[i]);
  }
  kel::ShellSortByKey(list);
  EXPECT_EQ((SpriteList{&sprites[0], &sprites[3], &sprites[2], &sprites[1]}), list);
}

TEST(ShellSort, MatchesTheLiteralFormOnRandomKeys) {
  for (unsigned seed = 0; seed < 400; ++seed) {
    std::mt19937 rng(seed);
    const int n = static_cast<int>(rng() % 70);
    const int keyRange = 1 + static_cast<int>(rng() % 12);  // small ranges: many equal keys
    std::deque<CKelSprite> sprites(static_cast<std::size_t>(n));
    SpriteList list;
    for (CKelSprite& s : sprites) {
      s.SetSort(static_cast<int>(rng() % keyRange) - keyRange / 2);
      list.push_back(&s);
    }
    SpriteList expected = list;
    kel::LiteralShellSort(expected);
    kel::ShellSortByKey(list);
    ASSERT_EQ(expected, list) << "seed " << seed;
  }
}

TEST(RemoveNotUpdated, KeepsOrderAndDirtiesNewThenOldRect) {
  std::deque<CKelSprite> sprites(4);
  kel::Observed<SpriteList> listed;
  for (int i = 0; i < 4; ++i) {
    sprites[i].SetNewRect(i * 100, 0, 10, 10, 0, 0);
    sprites[i].SetNewRect(i * 100 + 50, 0, 10, 10, 0, 0);
    sprites[i].SetUpdate(i % 2);
    listed.push_back(&sprites[i]);
  }
  CKelZang zang;
  kel::SceneBook book(&listed);
  SpriteList& list = *book.list;
  std::vector<std::uint32_t> rows;
  kel::RemoveNotUpdated(list, zang, book, rows, nullptr, nullptr);
  EXPECT_EQ((SpriteList{&sprites[1], &sprites[3]}), list);
  const std::vector<CKelRect> expected = {CKelRect(50, 0, 10, 10), CKelRect(0, 0, 10, 10), CKelRect(250, 0, 10, 10),
                                          CKelRect(200, 0, 10, 10)};
  EXPECT_EQ(expected, Entries(zang));
}

TEST(PropagateDirty, ChainsThroughTouchingTextLikeSprites) {
  CKelBrush fill;  // only the kind matters: a brush is drawn whole
  std::deque<CKelSprite> sprites(3);
  SpriteList list;
  // Listed bottom to top: the last one meets the dirty rectangle, the middle one only touches
  // the last one's edge, the first one touches the middle one's corner.
  const CKelRect places[3] = {CKelRect(0, 0, 10, 10), CKelRect(10, 10, 10, 10), CKelRect(20, 0, 10, 10)};
  for (int i = 0; i < 3; ++i) {
    sprites[i].Init(&fill);
    sprites[i].SetNewRect(places[i].X, places[i].Y, places[i].Width, places[i].Height, 0, 0);
    sprites[i].SetZang(0);
    list.push_back(&sprites[i]);
  }
  CKelZang zang;
  CKelRect dirty(25, 5, 2, 2);
  zang.AddRect(dirty);
  kel::PropagateDirty(list, zang);
  for (CKelSprite& s : sprites) EXPECT_EQ(1, s.IsZang());
  EXPECT_EQ((std::vector<CKelRect>{CKelRect(0, 0, 30, 20)}), Entries(zang));
}

// Random scenes of picture, colour and brush sprites, some touching, some with negative
// extents, some already marked: the shortcut must mark the same sprites and leave the same
// dirty list (pictures and colours are drawn in pieces, brushes whole).
TEST(PropagateDirty, MatchesTheLiteralFormOnRandomScenes) {
  CKelBrush hatch;  // only the kinds matter
  CKelColor fill(1, 2, 3);
  CKelTga tga;
  CKelTga* picture = &tga;
  for (unsigned seed = 0; seed < 3000; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const int n = pick(0, 40);
    const int span = pick(20, 400);
    std::deque<CKelSprite> a(static_cast<std::size_t>(n));
    std::deque<CKelSprite> b(static_cast<std::size_t>(n));
    SpriteList listA;
    SpriteList listB;
    for (int i = 0; i < n; ++i) {
      const unsigned kind = rng() % 8;
      if (kind < 2) {
        a[i].Init(picture);
      } else if (kind < 3) {
        a[i].Init(&fill);
      } else {
        a[i].Init(&hatch);
      }
      const int w = rng() % 10 == 0 ? pick(-5, -1) : pick(0, span / 4);
      const int h = rng() % 10 == 0 ? pick(-5, -1) : pick(0, span / 4);
      a[i].SetNewRect(pick(-10, span), pick(-10, span), w, h, 0, 0);
      a[i].SetZang(rng() % 8 == 0 ? 1 : 0);
      b[i] = a[i];
      listA.push_back(&a[i]);
      listB.push_back(&b[i]);
    }
    CKelZang zangA;
    for (int k = pick(0, 4); k > 0; --k) {
      CKelRect r(pick(-10, span), pick(-10, span), pick(0, span / 5), pick(0, span / 5));
      zangA.AddRect(r);
    }
    CKelZang zangB = zangA;
    kel::LiteralPropagate(listA, zangA);
    kel::PropagateDirty(listB, zangB);
    ASSERT_EQ(Entries(zangA), Entries(zangB)) << "seed " << seed;
    for (int i = 0; i < n; ++i) ASSERT_EQ(a[i].IsZang(), b[i].IsZang()) << "seed " << seed << " sprite " << i;
  }
}

}  // namespace
