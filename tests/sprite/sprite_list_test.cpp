// The surface's sprite list: keys, visibility, listing, the frame protocol, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

namespace {

using List = std::vector<CKelSprite*>;

// Copies the dirty rectangles in list order so tests can compare them with ==.
std::vector<CKelRect> Entries(const CKelZang& zang) { return {zang.rectList.begin(), zang.rectList.end()}; }

// A kindless sprite placed at (x, y, w, h): the list treats it like any other, nothing draws it.
void Place(CKelSprite& s, int x, int y, int w, int h) { s.SetNewRect(x, y, w, h, 0, 0); }

class SpriteListTest : public ::testing::Test {
 protected:
  // Every test gets a 100 x 50 surface; an ASSERT failure here stops the test.
  void SetUp() override { ASSERT_TRUE(surface.Init(100, 50)); }
  CKelGraphics surface;
};

struct VisibilityCase {
  int x, y, w, h;
  bool listed;
};

TEST_F(SpriteListTest, VisibilityIsClosedOnTheLeftAndTopAndCannotOverflow) {
  // Worked edges at width 100: x -10 with w 10 ends at 0 and is listed, while x -11 ends at -1 and
  // is not. INT_MIN + 1 plus INT_MAX reaches 0 and is listed, while INT_MIN plus INT_MAX reaches
  // -1 and is not. INT_MAX plus INT_MAX would overflow a plain sum and must still count as off the
  // surface.
  const VisibilityCase cases[] = {
      {-10, 5, 10, 5, true},  {100, 5, 10, 5, false},        {99, 49, 1, 1, true},
      {5, -5, 5, 5, true},    {5, -6, 5, 5, false},           {-11, 5, 10, 5, false},
      {5, 50, 5, 5, false},   {INT_MAX, 0, INT_MAX, 1, false}, {INT_MIN, 0, INT_MAX, 1, false},
      {INT_MIN + 1, 0, INT_MAX, 1, true},
  };
  for (const VisibilityCase& c : cases) {
    CKelSprite s;
    Place(s, c.x, c.y, c.w, c.h);
    // Emptying the list each round makes the size below count only this case's sprite.
    surface.InitSprite();
    surface.ClearSprite();
    surface.AddSprite(&s);
    EXPECT_EQ(c.listed ? 1u : 0u, surface.spriteList.size()) << c.x << "," << c.y << "," << c.w << "," << c.h;
    // A sprite rejected as off-surface also gets no update mark.
    EXPECT_EQ(c.listed ? 1 : 0, s.GetUpdate());
  }
}

TEST_F(SpriteListTest, KeysFollowTheCallsOfTheFrame) {
  std::deque<CKelSprite> s(3);
  for (CKelSprite& each : s) Place(each, 1, 1, 5, 5);
  surface.AddSprite(&s[2]);  // a fresh surface starts at key 0
  EXPECT_EQ(0, s[2].GetSort());
  surface.AddSprite(&s[0]);
  surface.AddSprite(&s[1]);
  surface.AddSprite(&s[0]);  // twice in a frame: one entry, the next key
  EXPECT_EQ((List{&s[2], &s[0], &s[1]}), surface.spriteList);
  // Keys count the adds of the frame: s[2] 0, s[0] 1, s[1] 2, then s[0] again takes 3 but keeps
  // its first list place.
  EXPECT_EQ(3, s[0].GetSort());
  // InitSprite clears every update mark and the dirty list, and the adds below show keys
  // restarting at 0.
  surface.InitSprite();
  for (CKelSprite& each : s) EXPECT_EQ(0, each.GetUpdate());
  EXPECT_TRUE(surface.zangList.rectList.empty());
  surface.AddSprite(&s[0]);
  surface.AddSprite(&s[1]);
  surface.AddSprite(&s[2]);
  EXPECT_EQ(0, s[0].GetSort());
  EXPECT_EQ(1, s[1].GetSort());
  EXPECT_EQ(2, s[2].GetSort());
}

TEST_F(SpriteListTest, OnlyNewOrMovedSpritesReportTheirAreas) {
  CKelSprite s;
  Place(s, 10, 10, 5, 5);
  Place(s, 20, 10, 5, 5);  // moved once before it is listed
  surface.AddSprite(&s);   // Zang: reports new then old, and again as it joins
  // The new rectangle comes first, then the old one.
  EXPECT_EQ((std::vector<CKelRect>{CKelRect(20, 10, 5, 5), CKelRect(10, 10, 5, 5)}), Entries(surface.zangList));
  EXPECT_EQ(1, s.IsZang());
  surface.DrawSprite();
  surface.InitSprite();
  Place(s, 20, 10, 5, 5);  // unchanged: clears Zang
  surface.AddSprite(&s);
  // An unchanged sprite adds no dirty rectangle.
  EXPECT_TRUE(surface.zangList.rectList.empty());
  Place(s, 40, 10, 5, 5);
  surface.AddSprite(&s);  // moved between two adds of one frame: reported again
  EXPECT_EQ((std::vector<CKelRect>{CKelRect(40, 10, 5, 5), CKelRect(20, 10, 5, 5)}), Entries(surface.zangList));
  EXPECT_EQ(1u, surface.spriteList.size());
}

TEST_F(SpriteListTest, ClearSpriteDropsOnlyTheList) {
  CKelSprite s;
  Place(s, 10, 10, 5, 5);
  surface.AddSprite(&s);
  surface.DrawSprite();
  // Snapshot taken to show that ClearSprite leaves the dirty list alone.
  const std::vector<CKelRect> dirty = Entries(surface.zangList);
  surface.ClearSprite();
  EXPECT_TRUE(surface.spriteList.empty());
  // The sprite keeps its update mark and key; only the list is emptied.
  EXPECT_EQ(1, s.GetUpdate());
  EXPECT_EQ(0, s.GetSort());
  EXPECT_EQ(dirty, Entries(surface.zangList));
  surface.InitSprite();
  Place(s, 10, 10, 5, 5);
  surface.AddSprite(&s);  // listed again as new
  EXPECT_EQ(1, s.IsZang());
  // Although it did not move, the re-listed sprite reports its rectangle and then an empty old
  // one.
  EXPECT_EQ((std::vector<CKelRect>{CKelRect(10, 10, 5, 5), CKelRect(0, 0, 0, 0)}), Entries(surface.zangList));
  EXPECT_EQ(1u, surface.spriteList.size());
}

TEST_F(SpriteListTest, RemovalWaitsForDrawSpriteAndDirtiesBothRects) {
  std::deque<CKelSprite> s(2);
  Place(s[0], 0, 0, 5, 5);
  Place(s[1], 30, 0, 5, 5);
  // s[1] is moved once before it is listed, so its old and new rectangles differ.
  Place(s[1], 40, 0, 5, 5);
  surface.AddSprite(&s[0]);
  surface.AddSprite(&s[1]);
  surface.DrawSprite();
  surface.InitSprite();
  surface.AddSprite(&s[0]);
  // s[1] was not added this frame but stays listed until DrawSprite removes it.
  EXPECT_EQ(2u, surface.spriteList.size());
  surface.DrawSprite();
  EXPECT_EQ((List{&s[0]}), surface.spriteList);
  // The removed s[1] dirties its new rectangle and then its old one; the unchanged s[0] adds
  // nothing and its Zang is cleared.
  EXPECT_EQ((std::vector<CKelRect>{CKelRect(40, 0, 5, 5), CKelRect(30, 0, 5, 5)}), Entries(surface.zangList));
  EXPECT_EQ(0, s[0].IsZang());
}

TEST_F(SpriteListTest, ShadowedTextAddsTheShadowFirst) {
  CKelSprite text;
  CKelSprite shadow;
  Gdiplus::Color white(255, 255, 255);
  Gdiplus::Color black;
  char hello[] = "hello";
  // Without a shadow sprite, nothing is listed.
  surface.AddSprite(&text, nullptr, 10, 10, 20, 8, hello, white, black, Gdiplus::StringAlignmentNear);
  EXPECT_TRUE(surface.spriteList.empty());
  surface.AddSprite(&text, &shadow, 10, 10, 20, 8, hello, white, black, Gdiplus::StringAlignmentNear);
  EXPECT_EQ((List{&shadow, &text}), surface.spriteList);
  // The shadow sits one pixel right and one down from the text.
  EXPECT_EQ(CKelRect(11, 11, 20, 8), *shadow.GetNewRect());
  EXPECT_EQ(CKelRect(10, 10, 20, 8), *text.GetNewRect());
  // The shadow's lower key puts it beneath the text.
  EXPECT_LT(shadow.GetSort(), text.GetSort());
  surface.InitSprite();
  // With a null text sprite, only the shadow is added and marked.
  surface.AddSprite(nullptr, &shadow, 10, 10, 20, 8, hello, white, black, Gdiplus::StringAlignmentNear);
  EXPECT_EQ(1, shadow.GetUpdate());
  EXPECT_EQ(0, text.GetUpdate());
}

// The plain list the surface must hold after each operation, kept with a linear search, on
// random frames over several surfaces, copies and assignments of them, and ClearSprite.
TEST(SpriteListModel, ListsMatchThePlainFormAcrossSurfacesAndCopies) {
  for (unsigned seed = 0; seed < 60; ++seed) {
    std::mt19937 rng(seed);
    std::deque<CKelSprite> sprites(24);
    std::vector<std::unique_ptr<CKelGraphics>> surfaces;
    std::vector<List> models;
    // Three surfaces, each with its own plain list kept in step by hand.
    for (int i = 0; i < 3; ++i) {
      surfaces.push_back(std::make_unique<CKelGraphics>());
      surfaces.back()->Init(60, 40);
      models.emplace_back();
    }
    for (int step = 0; step < 400; ++step) {
      const std::size_t k = rng() % surfaces.size();
      CKelGraphics& g = *surfaces[k];
      List& model = models[k];
      const unsigned op = rng() % 100;
      if (op < 60) {
        CKelSprite& s = sprites[rng() % sprites.size()];
        if (rng() % 3 == 0) Place(s, static_cast<int>(rng() % 90) - 20, static_cast<int>(rng() % 60) - 15, 10, 10);
        const CKelRect& r = *s.GetNewRect();
        // Visibility as the surface decides it on 60 x 40: closed on the left and top (x + w >=
        // 0), open on the right and bottom (x < 60).
        const bool visible = r.X + r.Width >= 0 && r.X < 60 && r.Y + r.Height >= 0 && r.Y < 40;
        g.AddSprite(&s);
        // The model appends only visible sprites that are not already listed.
        if (visible && std::find(model.begin(), model.end(), &s) == model.end()) model.push_back(&s);
      } else if (op < 75) {
        g.InitSprite();
      } else if (op < 90) {
        // The model of DrawSprite drops sprites without an update mark, then Shell sorts by key
        // with halving gaps.
        model.erase(std::remove_if(model.begin(), model.end(), [](CKelSprite* s) { return s->GetUpdate() == 0; }),
                    model.end());
        for (int gap = static_cast<int>(model.size()) / 2; gap > 0; gap /= 2) {
          for (int i = gap; i < static_cast<int>(model.size()); ++i) {
            for (int j = i - gap; j >= 0 && model[j]->GetSort() > model[j + gap]->GetSort(); j -= gap) {
              std::swap(model[j], model[j + gap]);
            }
          }
        }
        g.DrawSprite();
      } else if (op < 93) {
        g.ClearSprite();
        model.clear();
      } else if (op < 97) {
        const std::size_t from = rng() % surfaces.size();
        // A copy-constructed surface must carry its source's list.
        surfaces[k] = std::make_unique<CKelGraphics>(*surfaces[from]);
        models[k] = models[from];
      } else {
        const std::size_t from = rng() % surfaces.size();
        *surfaces[k] = *surfaces[from];
        models[k] = models[from];
      }
      // All three surfaces are checked after every step, so an operation on one must leave the
      // others' lists unchanged.
      for (std::size_t i = 0; i < surfaces.size(); ++i) {
        ASSERT_EQ(models[i], surfaces[i]->spriteList) << "seed " << seed << " step " << step << " surface " << i;
      }
    }
  }
}

}  // namespace
