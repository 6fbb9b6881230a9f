// The indexed list against the plain walk of the same rules (zang_literal_p.h): long seeded
// sequences of adds, queries and host edits must give the same entries in the same order after
// every step, and the index must stay filed exactly as the list stands. Case i uses seed i;
// KEL_ZANG_SEED=i replays one alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <kelimage/CKelZang.h>

#include "geometry/zang_index_p.h"
#include "geometry/zang_literal_p.h"
#include "geometry/zang_placement_p.h"
#include "rect_printer.h"
#include "seeded_runs.h"

namespace {

using kel::RectList;

std::string Describe(const RectList& list) {
  std::ostringstream os;
  for (const CKelRect& r : list) os << r << " ";
  return os.str();
}

// Mostly sprite-sized rectangles over a field of some hundred cells, now and then one large
// enough to be kept loose or to make a query read every entry, and a few right at the edges of
// cells.
CKelRect RandomRect(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 19);
  const int k = kind(rng);
  if (k == 0) {
    std::uniform_int_distribution<int> pos(-3000, 3000), size(0, 5000);
    return CKelRect(pos(rng), pos(rng), size(rng), size(rng));
  }
  if (k == 1) {
    std::uniform_int_distribution<int> cell(-4, 20), offset(-1, 1), size(0, 2);
    return CKelRect(cell(rng) * 64 + offset(rng), cell(rng) * 64 + offset(rng), size(rng), size(rng));
  }
  std::uniform_int_distribution<int> pos(-200, 1200), size(0, 40);
  return CKelRect(pos(rng), pos(rng), size(rng), size(rng));
}

// Seeds take turns at the three ways the index reads a list: every entry filed in its cells
// (limit 0), filed and read whole by turns as the list crosses a small limit, and short lists
// read whole (the default limit).
struct ScanLimitForSeed {
  explicit ScanLimitForSeed(uint32_t seed) {
    const std::size_t limits[3] = {0, 16, kDefault};
    kel::ZangIndex::ForceScanLimit(limits[seed % 3]);
  }
  ~ScanLimitForSeed() { kel::ZangIndex::ForceScanLimit(kDefault); }
  static constexpr std::size_t kDefault = ~std::size_t{0};
};

RectList::iterator At(RectList& list, std::size_t index) {
  return std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
}

// One host edit of the public list, drawn once and then done alike through rectList and to the
// plain list: every way a host can change a std::list, through every kind of access. Entries
// it writes may meet others (and, now and then, have a negative extent), as a host's may.
struct HostEdit {
  enum Kind {
    kAssignCount, kAssignRange, kAssignBraced, kPushBack, kPushFront, kEmplaceBack, kInsert, kInsertBraced, kErase,
    kEraseRange, kClear, kRewriteThroughIterator, kRewriteFront, kRewriteBack, kRewriteEvery, kSwapTwo,
    kReplaceMiddle, kPopBack, kPopFront, kResize, kReverse, kSort, kSplice, kThroughReference, kSwapWithList,
    kReadOnly, kKinds
  };
  static constexpr const char* kNames[kKinds] = {
      "assign n", "assign range", "assign braced", "push_back", "push_front", "emplace_back", "insert",
      "insert braced", "erase", "erase range", "clear", "rewrite through an iterator", "rewrite front",
      "rewrite back", "rewrite every entry (range-for)", "swap two", "replace a middle entry", "pop_back",
      "pop_front", "resize", "reverse", "sort", "splice", "write through a std::list&", "swap with a std::list",
      "read without writing"};

  Kind kind;
  std::size_t at = 0, other = 0;  // places in the list, drawn for its current length
  CKelRect r, s;

  static HostEdit Draw(std::mt19937& rng, std::size_t length) {
    HostEdit e;
    e.kind = static_cast<Kind>(rng() % kKinds);
    const auto place = [&] { return length == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, length - 1)(rng); };
    e.at = place();
    e.other = place();
    e.r = RandomRect(rng);
    e.s = RandomRect(rng);
    if (rng() % 16 == 0) e.r.Width = -e.r.Width - 1;
    return e;
  }

  template <typename List>
  void ApplyTo(List& list) const {
    const bool empty = list.empty();
    const auto place = [&](std::size_t i) { return std::next(list.begin(), static_cast<std::ptrdiff_t>(i)); };
    const std::vector<CKelRect> range = {r, s, r};
    switch (kind) {
      case kAssignCount: list.assign(2, r); break;
      case kAssignRange: list.assign(range.begin(), range.end()); break;
      case kAssignBraced: list = {s, r}; break;
      case kPushBack: list.push_back(r); break;
      case kPushFront: list.push_front(r); break;
      case kEmplaceBack: list.emplace_back(r.X, r.Y, r.Width, r.Height); break;
      case kInsert: list.insert(place(at), r); break;
      case kInsertBraced: list.insert(place(at), {r, s}); break;
      case kErase: if (!empty) list.erase(place(at)); break;
      case kEraseRange: if (!empty) list.erase(place(std::min(at, other)), place(std::max(at, other))); break;
      case kClear: list.clear(); break;
      case kRewriteThroughIterator: if (!empty) *place(at) = r; break;
      case kRewriteFront: if (!empty) list.front() = r; break;
      case kRewriteBack: if (!empty) list.back().Width += 7; break;
      case kRewriteEvery: for (CKelRect& e : list) e.Y -= 3; break;
      case kSwapTwo: if (!empty) std::iter_swap(place(at), place(other)); break;
      case kReplaceMiddle: if (!empty) list.insert(list.erase(place(at)), r); break;
      case kPopBack: if (!empty) list.pop_back(); break;
      case kPopFront: if (!empty) list.pop_front(); break;
      case kResize: list.resize(at); break;
      case kReverse: list.reverse(); break;
      case kSort: list.sort([](const CKelRect& a, const CKelRect& b) { return a.X < b.X; }); break;
      case kSplice: {
        std::list<CKelRect> extra = {r, s};
        list.splice(place(at), extra);
        break;
      }
      case kThroughReference: {
        std::list<CKelRect>& same = list;
        if (!empty) same.back() = r;
        break;
      }
      case kSwapWithList: {
        std::list<CKelRect> replacement = {s};
        list.swap(replacement);
        break;
      }
      case kReadOnly: {
        long long sum = 0;  // entries reach the int limits: two of them overflow an int
        for (CKelRect& e : list) sum += e.X;
        (void)sum;
        break;
      }
      default: break;
    }
  }
};

void HostEditBoth(std::mt19937& rng, CKelZang& zang, RectList& plain, std::string* what = nullptr) {
  const HostEdit edit = HostEdit::Draw(rng, plain.size());
  edit.ApplyTo(zang.rectList);
  edit.ApplyTo(plain);
  if (what != nullptr) *what = HostEdit::kNames[edit.kind];
}

// Replays one sequence of adds, queries, host edits of every kind through rectList, ExtRect,
// copies and clears; returns an empty string or what went wrong, with the step and its action.
std::string RunSequence(uint32_t seed) {
  ScanLimitForSeed limit(seed);
  std::mt19937 rng(seed);
  CKelZang zang;
  RectList plain;
  const int steps = std::uniform_int_distribution<int>(50, 600)(rng);
  std::ostringstream why;
  std::string lastEdit = "none";
  for (int step = 0; step < steps; ++step) {
    const int action = std::uniform_int_distribution<int>(0, 99)(rng);
    std::string edited = "add";
    if (action < 66 || plain.empty()) {
      CKelRect r = RandomRect(rng);
      zang.AddRect(r);
      kel::LiteralAdd(plain, r);
    } else if (action < 80) {
      CKelRect probe = RandomRect(rng);
      const CKelRect sentinel(-7, -7, -7, -7);
      CKelRect out = sentinel;
      auto first = kel::LiteralFirstMeeting(plain, probe);
      const CKelRect expected = first == plain.end() ? sentinel : first->GetSuperpose(probe);
      if (zang.CheckRect(probe) != kel::LiteralHolds(plain, probe) ||
          zang.CheckRect(probe, out) != (first != plain.end()) || out != expected) {
        why << "seed " << seed << " step " << step << ": CheckRect disagrees for " << probe << " (last host edit "
            << lastEdit << ")";
        return why.str();
      }
      continue;
    } else if (action < 87) {
      // The host widens an entry in place and folds it in.
      edited = "widen and ExtRect";
      const std::size_t index = std::uniform_int_distribution<std::size_t>(0, plain.size() - 1)(rng);
      const int grow = std::uniform_int_distribution<int>(1, 80)(rng);
      const bool wider = rng() & 1;
      auto tested = At(zang.rectList, index);
      auto reference = At(plain, index);
      (wider ? tested->Width : tested->Height) += grow;
      (wider ? reference->Width : reference->Height) += grow;
      zang.ExtRect(tested);
      kel::LiteralExtend(plain, reference);
    } else if (action < 98) {
      HostEditBoth(rng, zang, plain, &edited);
      lastEdit = edited + " at step " + std::to_string(step);
    } else if (action == 98) {
      CKelZang copy(zang);
      zang = copy;
      edited = "copy";
    } else {
      zang.ClearRect();
      plain.clear();
      edited = "ClearRect";
    }
    if (zang.rectList != plain) {
      why << "seed " << seed << " step " << step << " (" << edited << "; last host edit " << lastEdit << "): list " << Describe(zang.rectList) << "\nplain "
          << Describe(plain);
      return why.str();
    }
  }
  return {};
}

TEST(CKelZangIndex, LongSequencesGiveThePlainWalksList) {
  keltest::RunSeededSequences(600, RunSequence);
}

// Driven directly, the index files every entry where it stands after every operation, and an
// entry it removed is filed nowhere.
TEST(CKelZangIndex, StaysFiledExactlyAsTheListStands) {
  for (uint32_t seed = 0; seed < 60; ++seed) {
    ScanLimitForSeed limit(seed);
    std::mt19937 rng(seed);
    kel::ZangIndex index;
    RectList list;
    RectList plain;
    ASSERT_TRUE(index.Rebuild(list));
    for (int step = 0; step < 300; ++step) {
      const CKelRect r = RandomRect(rng);
      if (!index.Holds(r)) index.Add(list, r);
      kel::LiteralAdd(plain, r);
      ASSERT_TRUE(index.Matches(list)) << "seed " << seed << " step " << step;
      ASSERT_EQ(list, plain) << "seed " << seed << " step " << step;
      if (step % 50 == 49) {
        list.clear();
        plain.clear();
        index.Clear();
      }
    }
  }
}

// Frames of a screen of sprites that all move, as a scene reports them (16 and 32 pixels, new
// placement then old): entries grow into one large box through long cascades, so growth reads
// the strips around each entry it takes in, or every entry once few are left.
TEST(CKelZangIndex, MovingSpriteFramesGiveThePlainWalksList) {
  keltest::RunSeededSequences(24, [](uint32_t seed) -> std::string {
    ScanLimitForSeed limit(seed);
    std::mt19937 rng(seed);
    kel::ZangIndex index;
    RectList list;
    RectList plain;
    const int sprites = std::uniform_int_distribution<int>(100, 700)(rng);
    if (!index.Rebuild(list)) return "the index refused an empty list";
    std::uniform_int_distribution<int> x(0, 1920 - 32), y(0, 1080 - 32), move(-4, 4);
    for (int i = 0; i < sprites; ++i) {
      const int side = (rng() & 1) ? 32 : 16;
      const CKelRect before(x(rng), y(rng), side, side);
      const CKelRect now(before.X + move(rng), before.Y + move(rng), side, side);
      for (const CKelRect& r : {now, before}) {
        if (!index.Holds(r)) index.Add(list, r);
        kel::LiteralAdd(plain, r);
      }
      if (list != plain || !index.Matches(list)) {
        std::ostringstream why;
        why << "seed " << seed << " sprite " << i << ": list " << Describe(list) << "\nplain " << Describe(plain);
        return why.str();
      }
    }
    return {};
  });
}

// A sprite's new and old area reported in one step give the list that adding them one after the
// other gives: placements that overlap (a move), that lie apart (a jump), that reach past the
// 32-bit range, over lists the index built and lists a host pushed entries into that meet.
TEST(CKelZangIndex, PlacementsGiveTheListOfTwoAdds) {
  keltest::RunSeededSequences(200, [](uint32_t seed) -> std::string {
    ScanLimitForSeed limit(seed);
    std::mt19937 rng(seed);
    CKelZang zang;
    RectList plain;
    std::uniform_int_distribution<int> move(-6, 6);
    for (int step = 0; step < 300; ++step) {
      const int action = std::uniform_int_distribution<int>(0, 99)(rng);
      if (action < 3) {
        HostEditBoth(rng, zang, plain);
        continue;
      }
      CKelRect now = RandomRect(rng);
      CKelRect before(now.X + move(rng), now.Y + move(rng), now.Width, now.Height);
      if (action < 10) before = RandomRect(rng);
      if (action == 10) now.X = before.X = INT_MAX - 3;
      kel::ZangAccess::AddPlacement(zang, now, before);
      kel::LiteralAdd(plain, now);
      kel::LiteralAdd(plain, before);
      if (zang.rectList != plain) {
        std::ostringstream why;
        why << "seed " << seed << " step " << step << ": placing " << now << " from " << before << "\nlist "
            << Describe(zang.rectList) << "\nplain " << Describe(plain);
        return why.str();
      }
    }
    return {};
  });
}

// In a list a host wrote, two entries may meet: then a placement whose two areas each lie in
// one of them changes nothing, though their bounding box lies in neither.
TEST(CKelZangIndex, PlacementOverEntriesThatMeetIsTwoAdds) {
  CKelZang zang;
  zang.rectList = {CKelRect(0, 0, 10, 10), CKelRect(8, 0, 10, 10)};
  CKelRect now(4, 2, 5, 4), before(9, 2, 4, 4);
  kel::ZangAccess::AddPlacement(zang, now, before);
  EXPECT_EQ(zang.rectList, RectList({CKelRect(0, 0, 10, 10), CKelRect(8, 0, 10, 10)}));
}

// Every host edit is seen, those that keep the length and both ends (a middle entry rewritten or
// replaced) included; each is followed by a rectangle whose answer depends on the edit.
TEST(CKelZangIndex, SeesEveryHostEdit) {
  struct EditCase {
    const char* what;
    void (*edit)(RectList&);
    CKelRect added;
  };
  const EditCase kEdits[] = {
      {"assign one covering entry", [](RectList& l) { l.assign(1, CKelRect(0, 0, 500, 500)); }, {300, 300, 5, 5}},
      {"rewrite the first entry", [](RectList& l) { l.front() = CKelRect(290, 290, 30, 30); }, {300, 300, 5, 5}},
      {"rewrite the last entry", [](RectList& l) { l.back() = CKelRect(290, 290, 30, 30); }, {300, 300, 5, 5}},
      {"push an entry", [](RectList& l) { l.push_back(CKelRect(298, 298, 4, 4)); }, {300, 300, 5, 5}},
      {"erase an entry", [](RectList& l) { l.erase(std::next(l.begin())); }, {100, 0, 5, 5}},
      {"empty the list", [](RectList& l) { l.clear(); }, {0, 0, 5, 5}},
      {"rewrite a middle entry", [](RectList& l) { *std::next(l.begin(), 2) = CKelRect(290, 290, 30, 30); },
       {300, 300, 5, 5}},
      {"replace a middle entry",
       [](RectList& l) { l.insert(l.erase(std::next(l.begin(), 2)), CKelRect(290, 290, 30, 30)); }, {300, 300, 5, 5}},
      {"swap two middle entries", [](RectList& l) { std::iter_swap(std::next(l.begin()), std::next(l.begin(), 3)); },
       {105, 0, 100, 5}},
  };
  for (const EditCase& c : kEdits) {
    CKelZang zang;
    RectList plain;
    for (int i = 0; i < 5; ++i) {
      CKelRect r(i * 100, 0, 10, 10);
      zang.AddRect(r);
      kel::LiteralAdd(plain, r);
    }
    c.edit(zang.rectList);
    c.edit(plain);
    CKelRect added = c.added;
    EXPECT_EQ(zang.CheckRect(added), kel::LiteralHolds(plain, added)) << c.what;
    zang.AddRect(added);
    kel::LiteralAdd(plain, added);
    EXPECT_EQ(zang.rectList, plain) << c.what;
  }
}

// Rectangles of negative extent take the plain walk (its corner cases may fold them in though
// they hold no point); the list then goes back to the index.
TEST(CKelZangIndex, NegativeExtentsFollowThePlainWalk) {
  CKelZang zang;
  RectList plain;
  const CKelRect steps[] = {{0, 0, 10, 10}, {5, 5, -3, 2}, {40, 0, 10, 10}, {45, -5, 2, -1}, {8, 8, 30, 2}};
  for (CKelRect r : steps) {
    zang.AddRect(r);
    kel::LiteralAdd(plain, r);
    EXPECT_EQ(zang.rectList, plain) << "after " << r;
  }
  zang.ClearRect();
  CKelRect r(1, 1, 1, 1);
  zang.AddRect(r);
  EXPECT_EQ(zang.rectList, RectList({r}));
}

}  // namespace
