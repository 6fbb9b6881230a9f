// Seeded random sequences against a plain model of the merge: every entry that meets the
// rectangle being merged is folded into their bounding box and leaves the list; passes
// repeat while a fold made the box larger than both. The list's own plain walk of the merge
// cases (zang_literal_p.h) runs beside them. Case i uses seed i and can be replayed alone with
// --gtest_filter and KEL_ZANG_SEED=i.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <kelimage/CKelZang.h>

#include "geometry/zang_literal_p.h"
#include "seeded_runs.h"

namespace {

struct Box {
  long long l, t, r, b;
  bool operator==(const Box& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};

// Converts X, Y, Width, Height to edges, with the right and bottom computed in long long. For
// example, (10, 0, 10, 10) becomes l 10, t 0, r 20, b 10.
Box BoxOf(const CKelRect& c) {
  return {c.X, c.Y, static_cast<long long>(c.X) + c.Width, static_cast<long long>(c.Y) + c.Height};
}

// Treats the boxes as closed, so a shared edge or a shared corner counts as meeting. For example,
// r 10 against l 10 gives 10 <= 10, while r 20 against l 21 stays apart.
bool Meet(const Box& a, const Box& b) {
  return std::max(a.l, b.l) <= std::min(a.r, b.r) && std::max(a.t, b.t) <= std::min(a.b, b.b);
}

// Equality is allowed on every side, so a box equal to an entry counts as inside it.
bool Inside(const Box& in, const Box& out) {
  return out.l <= in.l && in.r <= out.r && out.t <= in.t && in.b <= out.b;
}

Box Hull(const Box& a, const Box& b) {
  return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

// A slow reference list that is compared entry by entry, in order, with CKelZang after every step.
class Model {
 public:
  // A rectangle already held by some entry, including an equal one, changes nothing. Otherwise it
  // is appended and grown from the last slot, so a merged entry always ends up last.
  void Add(const Box& r) {
    for (const Box& e : list_) {
      if (Inside(r, e)) return;
    }
    list_.push_back(r);
    Extend(list_.size() - 1);
  }

  // Folds every entry that meets list_[index] into it and erases that entry. A fresh pass runs
  // only when some hull was larger than both of its inputs. Example: the entries (0,0,3,2) and
  // (4,0,2,10) plus the appended (3,5,6,1). The first pass skips entry 0, which is vertically
  // apart, then folds entry 1 into l3 t0 r9 b10. The second pass now meets entry 0, and the result
  // is (0,0,9,10).
  void Extend(size_t index) {
    bool again = true;
    while (again) {
      again = false;
      // k is advanced only when nothing is erased, because erasing shifts the next entry into slot
      // k.
      for (size_t k = 0; k < list_.size();) {
        if (k == index || !Meet(list_[index], list_[k])) {
          ++k;
          continue;
        }
        const Box hull = Hull(list_[index], list_[k]);
        // If the hull equals one of its inputs, the box reached no new area in this pass, so
        // entries that were already passed cannot newly meet it.
        again = again || !(hull == list_[index] || hull == list_[k]);
        list_[index] = hull;
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
        // Erasing before index shifts the growing entry down by one, so index follows it.
        if (k < index) --index;
      }
    }
  }

  // Mutable, so that a step can overwrite an entry the way the host widens one in place.
  std::vector<Box>& list() { return list_; }

 private:
  std::vector<Box> list_;
};

// Prints each box back as x, y, width, height, matching CKelRect's order.
std::string Describe(const std::vector<Box>& boxes) {
  std::ostringstream os;
  for (const Box& b : boxes) os << "(" << b.l << "," << b.t << "," << b.r - b.l << "," << b.b - b.t << ") ";
  return os.str();
}

std::vector<Box> BoxesOf(const CKelZang& zang) {
  std::vector<Box> out;
  for (const CKelRect& r : zang.rectList) out.push_back(BoxOf(r));
  return out;
}

// Small coordinates and sizes, so that touching, crossing and containment are common.
CKelRect RandomRect(std::mt19937& rng) {
  // Positions 0..24 with sizes 0..7. Zero sizes produce points and segments.
  std::uniform_int_distribution<int> pos(0, 24);
  std::uniform_int_distribution<int> size(0, 7);
  return CKelRect(pos(rng), pos(rng), size(rng), size(rng));
}

// Replays one seeded sequence; returns an empty string or what went wrong, with the step.
std::string RunSequence(uint32_t seed) {
  // One generator drives every choice, so a seed replays the same steps for the list, the plain
  // walk and the model.
  std::mt19937 rng(seed);
  CKelZang zang;
  kel::RectList plain;
  Model model;
  // Every rectangle added so far; each must stay inside some entry after every step.
  std::vector<Box> added;
  const int steps = std::uniform_int_distribution<int>(1, 40)(rng);
  std::ostringstream why;
  for (int step = 0; step < steps; ++step) {
    // Actions 0 to 7 add (four in five), 8 widens an entry and 9 probes. An empty list forces an
    // add, because widening needs an entry to pick.
    const int action = std::uniform_int_distribution<int>(0, 9)(rng);
    if (action < 8 || zang.rectList.empty()) {
      CKelRect r = RandomRect(rng);
      zang.AddRect(r);
      kel::LiteralAdd(plain, r);
      model.Add(BoxOf(r));
      added.push_back(BoxOf(r));
    } else if (action == 8) {
      // The host widens an entry in place and folds it in.
      const size_t index = std::uniform_int_distribution<size_t>(0, zang.rectList.size() - 1)(rng);
      const int grow = std::uniform_int_distribution<int>(1, 6)(rng);
      const bool wider = rng() & 1;
      // Iterators at the same position in the indexed list and in the plain walk.
      auto it = std::next(zang.rectList.begin(), static_cast<std::ptrdiff_t>(index));
      auto reference = std::next(plain.begin(), static_cast<std::ptrdiff_t>(index));
      (wider ? it->Width : it->Height) += grow;
      (wider ? reference->Width : reference->Height) += grow;
      // The model's entry is overwritten with the widened shape before Extend, so all three fold
      // the same rectangle.
      model.list()[index] = BoxOf(*it);
      zang.ExtRect(it);
      kel::LiteralExtend(plain, reference);
      model.Extend(index);
    } else {
      CKelRect probe = RandomRect(rng);
      const Box p = BoxOf(probe);
      int held = 0;
      // held is 1 when the probe lies inside any entry; it is compared with the one-argument
      // CheckRect.
      for (const Box& e : model.list()) held = held || Inside(p, e);
      // A sentinel: when nothing meets the probe, out must keep these values.
      const CKelRect before(-1, -1, -1, -1);
      CKelRect out = before;
      CKelRect expectedOut = before;
      int firstMeet = 0;
      // The expected out is the overlap with the first entry in list order that meets the probe,
      // placed relative to the probe's own origin.
      for (const Box& e : model.list()) {
        if (!Meet(e, p)) continue;
        firstMeet = 1;
        const long long ix = std::max(e.l, p.l), iy = std::max(e.t, p.t);
        expectedOut = CKelRect(static_cast<int>(ix - p.l), static_cast<int>(iy - p.t),
                                static_cast<int>(std::min(e.r, p.r) - ix),
                                static_cast<int>(std::min(e.b, p.b) - iy));
        break;
      }
      // Probes do not change the list, so continue skips the list comparisons below.
      if (zang.CheckRect(probe) != held || zang.CheckRect(probe, out) != firstMeet ||
          !(out == expectedOut)) {
        why << "seed " << seed << " step " << step << ": CheckRect disagrees";
        return why.str();
      }
      continue;
    }
    const std::vector<Box> got = BoxesOf(zang);
    if (zang.rectList != plain) {
      why << "seed " << seed << " step " << step << ": list " << Describe(got) << "differs from the plain walk";
      return why.str();
    }
    // Order matters here as well as content, since the vectors are compared element by element.
    if (!(got == model.list())) {
      why << "seed " << seed << " step " << step << ": list " << Describe(got) << "model "
          << Describe(model.list());
      return why.str();
    }
    // IsValid must find no two entries that meet after any step.
    if (!zang.IsValid()) {
      why << "seed " << seed << " step " << step << ": entries meet: " << Describe(got);
      return why.str();
    }
    for (const Box& a : added) {
      if (std::none_of(got.begin(), got.end(), [&](const Box& e) { return Inside(a, e); })) {
        why << "seed " << seed << " step " << step << ": an added rectangle is not covered";
        return why.str();
      }
    }
  }
  // Empty when every step agreed.
  return {};
}

TEST(CKelZangModel, RandomSequencesMatchThePlainModel) {
  keltest::RunSeededSequences(20000, RunSequence);
}

}  // namespace
