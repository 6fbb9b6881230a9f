// Host edits of the public lists between AddSprite calls and between frames: every way a host
// can change spriteList (a std::vector) and zangList.rectList (a std::list) through the members.
// Two surfaces get the same calls and the same edits (sprite i of one stands for sprite i of
// the other); one closes each frame with the fast pass, the other with the plain steps. After
// every edit the dirty lists agree, and after every frame the lists, the sprites' flags and
// every pixel agree, and both equal a full repaint of the listed sprites. An opaque picture
// under the whole surface stays listed, so every pixel is one a listed sprite covers. The edits
// of the dirty list only add to what it covers (a host that takes dirty areas away gets stale
// pixels, by its own doing). Case i is seeded with i (KEL_ZANG_SEED=i replays it alone); a
// mismatch names the seed, the frame and the edits of that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <kelimage/KelImage.h>
#include <kelimage/platform/afxwin.h>

#include "geometry/observed_access_p.h"
#include "geometry/seeded_runs.h"
#include "sprite/scene_model_world.h"
#include "support/full_repaint.h"

namespace {

using namespace keltest::scene_model;
using SpriteVector = std::vector<CKelSprite*>;

constexpr int kItems = 16;

CKelRect RandomArea(std::mt19937& rng) {
  return CKelRect(static_cast<int>(rng() % (kWidth + 20)) - 10, static_cast<int>(rng() % (kHeight + 20)) - 10,
                  static_cast<int>(rng() % 30), static_cast<int>(rng() % 30));
}

CKelRect Hull(const CKelRect& a, const CKelRect& b) {
  const int left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
  const int right = std::max(a.X + a.Width, b.X + b.Width), bottom = std::max(a.Y + a.Height, b.Y + b.Height);
  return CKelRect(left, top, right - left, bottom - top);
}

// One host edit of a sprite list, drawn for the list as it stands. A sprite it lists is one the
// list does not hold, so no pointer is listed twice; the background goes back on the list
// whenever an edit took it off.
struct SpriteListEdit {
  enum Kind {
    kAssignRange, kAssignBraced, kPushBack, kEmplaceBack, kInsert, kErase, kEraseRange, kClear, kRewriteAt,
    kRewriteThroughIterator, kRewriteBack, kSwapTwo, kReplaceMiddle, kPopBack, kResize, kReverse, kThroughReference,
    kSwapWithVector, kReadOnly, kKinds
  };
  static constexpr const char* kNames[kKinds] = {
      "assign range", "assign braced", "push_back", "emplace_back", "insert", "erase", "erase range", "clear",
      "rewrite []", "rewrite through an iterator", "rewrite back", "swap two", "replace a middle entry", "pop_back",
      "resize", "reverse", "write through a std::vector&", "swap with a std::vector", "read without writing"};

  Kind kind = kReadOnly;
  std::size_t at = 0, other = 0;
  int item = -1;  // a sprite the list does not hold, or -1

  static SpriteListEdit Draw(std::mt19937& rng, const SpriteVector& list, std::deque<CKelSprite>& sprites) {
    SpriteListEdit e;
    e.kind = static_cast<Kind>(rng() % kKinds);
    const std::size_t n = list.size();
    e.at = n == 0 ? 0 : rng() % n;
    e.other = n == 0 ? 0 : rng() % n;
    const int start = static_cast<int>(rng() % kItems);
    for (int k = 0; k < kItems && e.item < 0; ++k) {
      const int i = (start + k) % kItems;
      if (std::find(list.begin(), list.end(), &sprites[i]) == list.end()) e.item = i;
    }
    return e;
  }

  template <typename List>
  void ApplyTo(List& list, std::deque<CKelSprite>& sprites, CKelSprite& background) const {
    CKelSprite* fresh = item < 0 ? nullptr : &sprites[item];
    const bool empty = list.empty();
    switch (kind) {
      case kAssignRange: {
        const SpriteVector kept(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at));
        list.assign(kept.begin(), kept.end());
        break;
      }
      case kAssignBraced: list = {&background}; break;
      case kPushBack: if (fresh) list.push_back(fresh); break;
      case kEmplaceBack: if (fresh) list.emplace_back(fresh); break;
      case kInsert: if (fresh) list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), fresh); break;
      case kErase: if (!empty) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at)); break;
      case kEraseRange:
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, other)),
                   list.begin() + static_cast<std::ptrdiff_t>(std::max(at, other)));
        break;
      case kClear: list.clear(); break;
      case kRewriteAt: if (!empty && fresh) list[at] = fresh; break;
      case kRewriteThroughIterator: if (!empty && fresh) *(list.begin() + static_cast<std::ptrdiff_t>(at)) = fresh; break;
      case kRewriteBack: if (!empty && fresh) list.back() = fresh; break;
      case kSwapTwo: if (!empty) std::swap(list[at], list[other]); break;
      case kReplaceMiddle:
        if (!empty && fresh) list.insert(list.erase(list.begin() + static_cast<std::ptrdiff_t>(at)), fresh);
        break;
      case kPopBack: if (!empty) list.pop_back(); break;
      case kResize: list.resize(at); break;
      case kReverse: std::reverse(list.begin(), list.end()); break;
      case kThroughReference: {
        SpriteVector& same = list;
        if (!empty) std::rotate(same.begin(), same.begin() + 1, same.end());
        break;
      }
      case kSwapWithVector: {
        SpriteVector replacement = {&background};
        if (fresh) replacement.push_back(fresh);
        list.swap(replacement);
        break;
      }
      case kReadOnly: {
        int counted = 0;
        for (CKelSprite*& s : list) counted += s != nullptr ? 1 : 0;
        (void)counted;
        break;
      }
      default: break;
    }
    if (std::find(list.begin(), list.end(), &background) == list.end()) list.push_back(&background);
  }
};

// One host edit of a dirty list that takes nothing away from what the list covers. Like a host
// that keeps to the list's rule that no two entries meet, it passes an entry it wrote to
// ExtRect (unless it only reorders); pictures would otherwise be blended once per dirty entry
// where entries overlap.
struct DirtyListEdit {
  enum Kind {
    kPushBack, kPushFront, kInsert, kGrowThroughIterator, kGrowFront, kReplaceMiddle, kSwapTwo, kReverse, kSort,
    kAssignWhole, kThroughReference, kReadOnly, kAddRect, kKinds
  };
  static constexpr const char* kNames[kKinds] = {
      "dirty push_back", "dirty push_front", "dirty insert", "dirty grow through an iterator", "dirty grow front",
      "dirty replace a middle entry", "dirty swap two", "dirty reverse", "dirty sort", "dirty assign whole surface",
      "dirty write through a std::list&", "dirty read without writing", "dirty AddRect"};

  Kind kind = kReadOnly;
  std::size_t at = 0, other = 0;
  CKelRect r;

  static DirtyListEdit Draw(std::mt19937& rng, std::size_t length) {
    DirtyListEdit e;
    e.kind = static_cast<Kind>(rng() % kKinds);
    e.at = length == 0 ? 0 : rng() % length;
    e.other = length == 0 ? 0 : rng() % length;
    e.r = RandomArea(rng);
    return e;
  }

  void ApplyTo(CKelZang& zang) const {
    auto& list = zang.rectList;
    const auto place = [&](std::size_t i) { return std::next(list.begin(), static_cast<std::ptrdiff_t>(i)); };
    const bool empty = list.empty();
    switch (kind) {
      case kPushBack:
        list.push_back(r);
        zang.ExtRect(std::prev(list.end()));
        break;
      case kPushFront:
        list.push_front(r);
        zang.ExtRect(list.begin());
        break;
      case kInsert: zang.ExtRect(list.insert(place(at), r)); break;
      case kGrowThroughIterator:
        if (!empty) {
          auto entry = place(at);
          *entry = Hull(*entry, r);
          zang.ExtRect(entry);
        }
        break;
      case kGrowFront:
        if (!empty) {
          list.front() = Hull(list.front(), r);
          zang.ExtRect(list.begin());
        }
        break;
      case kReplaceMiddle:
        if (!empty) {
          const CKelRect grown = Hull(*place(at), r);
          zang.ExtRect(list.insert(list.erase(place(at)), grown));
        }
        break;
      case kSwapTwo: if (!empty) std::iter_swap(place(at), place(other)); break;
      case kReverse: list.reverse(); break;
      case kSort: list.sort([](const CKelRect& a, const CKelRect& b) { return a.Y < b.Y; }); break;
      case kAssignWhole: list.assign(1, CKelRect(0, 0, kWidth, kHeight)); break;
      case kThroughReference: {
        std::list<CKelRect>& same = list;
        same.push_back(r);
        zang.ExtRect(std::prev(same.end()));
        break;
      }
      case kReadOnly: {
        int area = 0;
        for (CKelRect& e : list) area += e.Width * e.Height;
        (void)area;
        break;
      }
      case kAddRect: {
        CKelRect added = r;
        zang.AddRect(added);
        break;
      }
      default: break;
    }
  }
};

// Empty when equal, else the first pixel that differs.
std::string FirstDifference(CKelGraphics& actual, CKelGraphics& expected) {
  const keltest::PixelView a = keltest::SurfacePixels(actual), e = keltest::SurfacePixels(expected);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!std::equal(a.At(x, y), a.At(x, y) + 3, e.At(x, y))) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

std::vector<CKelRect> Entries(const CKelZang& zang) { return {zang.rectList.begin(), zang.rectList.end()}; }

struct Twins {
  CKelGraphics fast, plain, repainted;
  std::deque<CKelSprite> a, b;  // deques: addresses stay put
  CKelTga backdrop;
  CKelSprite backA, backB;
  std::string edits;

  Twins(World& w, std::mt19937& rng) : a(kItems), b(kItems), backdrop(WriteBackdrop(w, rng).c_str()) {
    fast.Init(kWidth, kHeight);
    plain.Init(kWidth, kHeight);
    repainted.Init(kWidth, kHeight);
    backA.Init(&backdrop);
    backB.Init(&backdrop);
  }

  static std::string WriteBackdrop(World& w, std::mt19937& rng) {
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::uint8_t& byte : bgra) byte = static_cast<std::uint8_t>(rng());
    for (std::size_t k = 3; k < bgra.size(); k += 4) bgra[k] = 255;
    const std::string path = w.dir + "/backdrop.tga";
    keltest::WriteTga32(path, kWidth, kHeight, bgra);
    return path;
  }

  void EditSprites(std::mt19937& rng) {
    const SpriteListEdit e = SpriteListEdit::Draw(rng, std::as_const(fast.spriteList), a);
    e.ApplyTo(fast.spriteList, a, backA);
    e.ApplyTo(plain.spriteList, b, backB);
    edits += std::string(SpriteListEdit::kNames[e.kind]) + ", ";
  }

  void EditDirty(std::mt19937& rng) {
    const DirtyListEdit e = DirtyListEdit::Draw(rng, fast.zangList.rectList.size());
    e.ApplyTo(fast.zangList);
    e.ApplyTo(plain.zangList);
    edits += std::string(DirtyListEdit::kNames[e.kind]) + ", ";
  }

  // A host edit of either list, now and then.
  void MaybeEdit(std::mt19937& rng, unsigned oneIn) {
    if (rng() % oneIn != 0) return;
    if (rng() % 2 == 0) {
      EditSprites(rng);
    } else {
      EditDirty(rng);
    }
  }
};

std::string RunHostEdits(std::uint32_t seed) {
  std::mt19937 rng(seed);
  World world(rng);
  Twins t(world, rng);
  std::vector<Look> looks;
  for (int i = 0; i < kItems; ++i) {
    looks.push_back(RandomLook(rng));
    world.Give(t.a[i], looks[i]);
    world.Give(t.b[i], looks[i]);
  }
  for (int frame = 0; frame < 40; ++frame) {
    t.edits.clear();
    const std::string where = "seed " + std::to_string(seed) + " frame " + std::to_string(frame) + " after ";
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
      const int i = static_cast<int>(rng() % kItems);
      const Look next = RandomLook(rng);
      looks[i].x = next.x;
      looks[i].y = next.y;
      if (rng() % 3 == 0) looks[i].shown = !looks[i].shown;
    }
    t.MaybeEdit(rng, 2);  // between frames
    if (rng() % 6 != 0) {
      t.fast.InitSprite();
      t.plain.InitSprite();
    }
    t.fast.AddSprite(&t.backA, 0, 0, 255);
    t.plain.AddSprite(&t.backB, 0, 0, 255);
    for (int i = 0; i < kItems; ++i) {
      const Look& l = looks[i];
      if (l.shown) {
        t.fast.AddSprite(&t.a[i], l.x, l.y, l.w, l.h, l.srcX, l.srcY, l.alpha);
        t.plain.AddSprite(&t.b[i], l.x, l.y, l.w, l.h, l.srcX, l.srcY, l.alpha);
      }
      t.MaybeEdit(rng, 5);  // between AddSprite calls
      if (Entries(t.fast.zangList) != Entries(t.plain.zangList)) return where + t.edits + ": the dirty lists differ";
    }
    t.MaybeEdit(rng, 3);  // before the redraw
    DrawWith(t.fast, kel::ScenePath::Fast);
    DrawWith(t.plain, kel::ScenePath::Reference);
    for (CKelSprite* s : std::as_const(t.fast.spriteList)) keltest::PaintWhole(t.repainted, s);
    // Read through const views: a non-const access would count as an edit.
    if (Positions(std::as_const(t.fast.spriteList), t.a) != Positions(std::as_const(t.plain.spriteList), t.b)) {
      return where + t.edits + ": lists";
    }
    if (Entries(t.fast.zangList) != Entries(t.plain.zangList)) return where + t.edits + ": dirty lists";
    for (int i = 0; i < kItems; ++i) {
      if (t.a[i].IsZang() != t.b[i].IsZang() || t.a[i].GetUpdate() != t.b[i].GetUpdate()) {
        return where + t.edits + ": the flags of sprite " + std::to_string(i);
      }
    }
    if (!SamePixels(t.fast, t.plain)) return where + t.edits + ": the two passes drew differently";
    const std::string repaint = FirstDifference(t.fast, t.repainted);
    if (!repaint.empty()) return where + t.edits + ": the redraw differs from a full repaint at " + repaint;
  }
  t.fast.ClearSprite();
  t.plain.ClearSprite();
  return {};
}

TEST(SceneHostLists, EveryHostEditGivesThePlainPassAndAFullRepaint) {
  keltest::RunSeededSequences(40, RunHostEdits);
}

// The surface's own reads and writes of its lists (adding, sorting, removing, redrawing,
// presenting) count as no host edit: after a frame both lists are settled, so the next frame
// trusts what the surface keeps over them. (With KELIMAGE_REFERENCE=1 the dirty list takes the
// plain walk, which keeps no index and leaves the list marked.)
TEST(SceneHostLists, TheSurfacesOwnWorkLeavesBothListsSettled) {
  std::mt19937 rng(7);
  World world(rng);
  std::deque<CKelSprite> sprites(kItems);
  std::vector<Look> looks;
  for (int i = 0; i < kItems; ++i) {
    looks.push_back(RandomLook(rng));
    world.Give(sprites[i], looks[i]);
  }
  CPaintDC paint{nullptr};
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(kWidth, kHeight));
  surface.InitGraphics(&paint);
  const bool indexed = std::getenv("KELIMAGE_REFERENCE") == nullptr;
  for (int frame = 0; frame < 20; ++frame) {
    surface.InitSprite();
    for (int i = 0; i < kItems; ++i) {
      const Look& l = looks[i];
      if (!l.shown) continue;
      surface.AddSprite(&sprites[i], l.x + frame % 3, l.y, std::max(l.w, 1), std::max(l.h, 1), l.srcX, l.srcY,
                        l.alpha);
      if (indexed) {
        EXPECT_FALSE(kel::ObservedAccess::Changed(surface.zangList.rectList)) << "frame " << frame;
      }
    }
    surface.DrawSprite();
    EXPECT_FALSE(kel::ObservedAccess::Changed(surface.spriteList)) << "frame " << frame;
    if (indexed) {
      EXPECT_FALSE(kel::ObservedAccess::Changed(surface.zangList.rectList)) << "frame " << frame;
    }
  }
  surface.ClearSprite();
}

}  // namespace
