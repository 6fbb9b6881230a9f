// CKelZang: adding merges whatever meets, the two CheckRect forms, copies, emptying, ExtRect
// on an entry the host grew, and the validity check.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <kelimage/CKelZang.h>

#include "geometry/zang_literal_p.h"
#include "rect_printer.h"

namespace {

using Rects = std::vector<CKelRect>;

// Pushes straight into rectList without AddRect, so a test can build lists that merging would
// never produce, such as entries that meet.
CKelZang ListOf(const Rects& rects) {
  CKelZang zang;
  for (const CKelRect& r : rects) zang.rectList.push_back(r);
  return zang;
}

Rects Entries(const CKelZang& zang) { return Rects(zang.rectList.begin(), zang.rectList.end()); }

// before is loaded as it stands, each rectangle in added goes through AddRect in turn, and after
// is the exact expected order.
struct AddCase {
  const char* what;
  Rects before;
  Rects added;
  Rects after;
};

// Example for the last case: the segment l9 r21 t0 b0 meets (10,0,1,1) and (20,0,1,1) but not the
// outer two. Their hull is (9,0,12,1), which goes last, and the untouched entries keep their
// order.
const AddCase kAddCases[] = {
    {"first entry", {}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    {"shared edge merges", {{0, 0, 10, 10}}, {{10, 0, 10, 10}}, {{0, 0, 20, 10}}},
    {"one unit apart stays apart", {{0, 0, 20, 10}}, {{21, 0, 5, 5}}, {{0, 0, 20, 10}, {21, 0, 5, 5}}},
    {"diagonal gap stays apart", {{0, 0, 10, 10}}, {{11, 11, 5, 5}}, {{0, 0, 10, 10}, {11, 11, 5, 5}}},
    {"shared corner merges", {{0, 0, 10, 10}}, {{10, 10, 5, 5}}, {{0, 0, 15, 15}}},
    {"inside is not added", {{0, 0, 10, 10}}, {{2, 2, 3, 3}}, {{0, 0, 10, 10}}},
    {"equal is not added", {{0, 0, 10, 10}}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    {"covering absorbs", {{2, 2, 3, 3}}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    {"merged entry stands last",
     {{0, 0, 2, 2}, {10, 10, 2, 2}, {20, 20, 2, 2}},
     {{9, 9, 1, 1}},
     {{0, 0, 2, 2}, {20, 20, 2, 2}, {9, 9, 3, 3}}},
    {"bridge joins two", {{0, 0, 5, 5}, {20, 0, 5, 5}}, {{4, 0, 17, 1}}, {{0, 0, 25, 5}}},
    {"second pass takes in what the first grew into",
     {{0, 0, 3, 2}, {4, 0, 2, 10}},
     {{3, 5, 6, 1}},
     {{0, 0, 9, 10}}},
    {"a point twice", {}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, {{0, 0, 0, 0}}},
    {"segment from a point", {{5, 5, 0, 0}}, {{5, 5, 3, 0}}, {{5, 5, 3, 0}}},
    {"absorbed entries leave, others keep order",
     {{0, 0, 1, 1}, {10, 0, 1, 1}, {20, 0, 1, 1}, {30, 0, 1, 1}},
     {{9, 0, 12, 0}},
     {{0, 0, 1, 1}, {30, 0, 1, 1}, {9, 0, 12, 1}}},
};

// Both forms of the list: the indexed one and the plain walk it is proven against.
TEST(CKelZang, AddRectMergesEverythingThatMeets) {
  for (const AddCase& c : kAddCases) {
    CKelZang zang = ListOf(c.before);
    kel::RectList plain(c.before.begin(), c.before.end());
    // r is a copy, so any change AddRect made to its argument would show against original without
    // altering the table.
    for (CKelRect r : c.added) {
      const CKelRect original = r;
      zang.AddRect(r);
      kel::LiteralAdd(plain, r);
      EXPECT_EQ(r, original) << c.what << ": the argument is not changed";
    }
    EXPECT_EQ(Entries(zang), c.after) << c.what;
    EXPECT_EQ(Rects(plain.begin(), plain.end()), c.after) << c.what << " (plain walk)";
    // Every case must end with no two entries meeting.
    EXPECT_EQ(zang.IsValid(), 1) << c.what;
  }
}

// The two-argument form returns 1 and writes the overlap with the first meeting entry, relative to
// the probe. For distant (25,5,10,10) against (20,0,10,10): x 25-25 = 0, y 5-5 = 0, width
// min(30,35)-25 = 5, height min(10,15)-5 = 5.
TEST(CKelZang, CheckRectFindsContainmentAndTheFirstOverlap) {
  CKelZang zang = ListOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
  const CKelRect untouched(7, 7, 7, 7);

  CKelRect distant(25, 5, 10, 10);
  CKelRect out = untouched;
  EXPECT_EQ(zang.CheckRect(distant, out), 1);
  EXPECT_EQ(out, CKelRect(0, 0, 5, 5));

  // Spans 12..17, strictly between the right edge 10 and the left edge 20, so nothing meets and
  // out keeps its value.
  CKelRect gap(12, 0, 5, 5);
  out = untouched;
  EXPECT_EQ(zang.CheckRect(gap, out), 0);
  EXPECT_EQ(out, untouched);

  CKelRect both(5, 0, 20, 5);  // meets both entries: the first one answers
  EXPECT_EQ(zang.CheckRect(both, out), 1);
  EXPECT_EQ(out, CKelRect(0, 0, 5, 5));

  // The one-argument form tests containment. An equal rectangle counts; one that crosses an edge
  // does not.
  CKelRect same(20, 0, 10, 10);
  CKelRect straddling(19, 0, 5, 5);
  EXPECT_EQ(zang.CheckRect(same), 1);
  EXPECT_EQ(zang.CheckRect(straddling), 0);

  // An empty list answers 0 to both forms and leaves out untouched.
  CKelZang empty;
  out = untouched;
  EXPECT_EQ(empty.CheckRect(same), 0);
  EXPECT_EQ(empty.CheckRect(same, out), 0);
  EXPECT_EQ(out, untouched);
}

TEST(CKelZang, CopiesAreIndependent) {
  CKelZang original = ListOf({{0, 0, 1, 1}, {5, 5, 1, 1}});
  CKelZang copy(original);
  CKelZang assigned;
  CKelRect stale(50, 50, 1, 1);
  assigned.AddRect(stale);
  // Assignment replaces the stale entry rather than merging with it.
  assigned = original;
  EXPECT_EQ(Entries(copy), Entries(original));
  EXPECT_EQ(Entries(assigned), Entries(original));

  CKelRect more(100, 100, 1, 1);
  original.AddRect(more);
  EXPECT_EQ(copy.rectList.size(), 2u);
  EXPECT_EQ(assigned.rectList.size(), 2u);
  copy.ClearRect();
  EXPECT_EQ(original.rectList.size(), 3u);

  // Self-assignment through a reference must keep all three entries.
  CKelZang& self = original;
  original = self;
  EXPECT_EQ(original.rectList.size(), 3u);
}

TEST(CKelZang, InitAndClearEmptyTheListForReuse) {
  CKelZang zang = ListOf({{0, 0, 1, 1}, {5, 5, 1, 1}});
  zang.Init();
  EXPECT_TRUE(zang.rectList.empty());
  CKelRect r(0, 0, 1, 1);
  zang.AddRect(r);
  zang.ClearRect();
  EXPECT_TRUE(zang.rectList.empty());
  zang.AddRect(r);
  EXPECT_EQ(Entries(zang), Rects({r}));
}

// A host that widens an entry in place folds it in with ExtRect; it keeps its place.
TEST(CKelZang, ExtRectFoldsAnEntryTheHostGrew) {
  // Unlike AddRect, the folded entry keeps its index.
  CKelZang zang = ListOf({{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 0, 2, 2}, {30, 0, 2, 2}});
  auto second = std::next(zang.rectList.begin());
  // The right edge becomes 10 + 10 = 20, equal to the next entry's left edge, so the two meet.
  second->Width = 10;  // now reaches (20, 0, 2, 2)
  zang.ExtRect(second);
  EXPECT_EQ(Entries(zang), Rects({{0, 0, 2, 2}, {10, 0, 12, 2}, {30, 0, 2, 2}}));

  // Passing end(), on a filled list or an empty one, leaves the list as it was.
  zang.ExtRect(zang.rectList.end());  // not an entry: nothing happens
  EXPECT_EQ(zang.rectList.size(), 3u);
  CKelZang empty;
  empty.ExtRect(empty.rectList.end());
  EXPECT_TRUE(empty.rectList.empty());
}

TEST(CKelZang, IsValidSeesEntriesThatMeet) {
  // (0,0,1,1) and (2,2,1,1) leave a one-unit gap, while (1,1,1,1) shares a corner. In the last
  // list the meeting pair is first and third, so non-neighbours are compared too.
  EXPECT_EQ(ListOf({}).IsValid(), 1);
  EXPECT_EQ(ListOf({{0, 0, 1, 1}, {2, 2, 1, 1}}).IsValid(), 1);
  EXPECT_EQ(ListOf({{0, 0, 1, 1}, {1, 1, 1, 1}}).IsValid(), 0);
  EXPECT_EQ(ListOf({{0, 0, 1, 1}, {5, 5, 1, 1}, {0, 1, 1, 1}}).IsValid(), 0);
}

}  // namespace
