// The dirty-rectangle list under any sequence of AddRect, CheckRect and ExtRect with any int
// coordinates. After every change no two entries meet; while every rectangle stays in a range
// whose merged boxes fit in 32 bits, every added rectangle lies within an entry. CheckRect is
// checked against a 64-bit interval computation written here.
//
// Input: a stream of steps read from the front; a step is an operation byte (mod 16: 0 query,
// 1 widen an entry and fold it in, 2 fold an entry in again, 3 copy, 4 empty, else add) and
// its operands. A rectangle is a scale byte (mod 4: 0 and 1 small, one byte per field,
// coordinates mod 64 and extents mod 16; 2 near the int limits, one table index byte per
// field; 3 any int, four little-endian bytes per field). Missing bytes read as 0.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <kelimage/CKelZang.h>

namespace {

constexpr int kMaxSteps = 256;
// Boxes of rectangles whose edges lie within +-2^29 span at most 2^30 units: they always fit.
constexpr int64_t kExactLimit = int64_t{1} << 29;

[[noreturn]] void Fail(const char* what, int step) {
  std::fprintf(stderr, "zang: %s at step %d\n", what, step);
  std::abort();
}

struct Box {
  int64_t l, t, r, b;
};

Box BoxOf(const CKelRect& c) { return {c.X, c.Y, int64_t{c.X} + c.Width, int64_t{c.Y} + c.Height}; }

bool Inside(const Box& in, const Box& out) {
  return out.l <= in.l && in.r <= out.r && out.t <= in.t && in.b <= out.b;
}

bool Meet(const Box& a, const Box& b) {
  return std::max(a.l, b.l) <= std::min(a.r, b.r) && std::max(a.t, b.t) <= std::min(a.b, b.b);
}

bool Exact(const Box& b) {
  return b.l <= b.r && b.t <= b.b && -kExactLimit <= b.l && b.r <= kExactLimit &&
         -kExactLimit <= b.t && b.b <= kExactLimit;
}

// Reads the input from the front; past its end every byte is 0.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Int() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t{Byte()} << (8 * k);
    return static_cast<int>(v);
  }
  size_t Index(size_t count) { return Byte() % count; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

int Coordinate(Reader& in, uint8_t scale) {
  static const int kNearLimits[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  switch (scale % 4) {
    case 0:
    case 1: return in.Byte() % 64;
    case 2: return kNearLimits[in.Index(sizeof kNearLimits / sizeof kNearLimits[0])];
    default: return in.Int();
  }
}

int Extent(Reader& in, uint8_t scale) {
  static const int kNearLimits[] = {0, 1, 2, INT_MAX / 2, INT_MAX - 1, INT_MAX};
  switch (scale % 4) {
    case 0:
    case 1: return in.Byte() % 16;
    case 2: return kNearLimits[in.Index(sizeof kNearLimits / sizeof kNearLimits[0])];
    default: return in.Int();  // negative extents too
  }
}

CKelRect NextRect(Reader& in) {
  const uint8_t scale = in.Byte();
  const int x = Coordinate(in, scale);
  const int y = Coordinate(in, scale);
  const int w = Extent(in, scale);
  const int h = Extent(in, scale);
  return CKelRect(x, y, w, h);
}

class Checker {
 public:
  void Added(const CKelRect& r) {
    const Box b = BoxOf(r);
    exact_ = exact_ && Exact(b);
    if (exact_) added_.push_back(b);
  }
  void Cleared() {
    added_.clear();
    exact_ = true;
  }
  void Lose() { exact_ = false; }

  void Verify(const CKelZang& zang, int step) const {
    if (!zang.IsValid()) Fail("two entries meet", step);
    if (!exact_) return;
    std::vector<Box> entries;
    for (const CKelRect& e : zang.rectList) entries.push_back(BoxOf(e));
    for (const Box& a : added_) {
      if (std::none_of(entries.begin(), entries.end(), [&](const Box& e) { return Inside(a, e); })) {
        Fail("an added rectangle lies within no entry", step);
      }
    }
  }

 private:
  std::vector<Box> added_;
  bool exact_ = true;
};

void CheckQueries(CKelZang& zang, CKelRect probe, int step) {
  const Box p = BoxOf(probe);
  int held = 0;
  const CKelRect* first_meeting = nullptr;
  for (const CKelRect& e : zang.rectList) {
    held = held || Inside(p, BoxOf(e));
    if (!first_meeting && Meet(BoxOf(e), p)) first_meeting = &e;
  }
  if (zang.CheckRect(probe) != held) Fail("CheckRect(r) disagrees with containment", step);

  const CKelRect sentinel(-7, -7, -7, -7);
  CKelRect out = sentinel;
  const int met = zang.CheckRect(probe, out);
  if (met != (first_meeting != nullptr)) Fail("CheckRect(r, out) disagrees with meeting", step);
  if (!met) {
    if (out != sentinel) Fail("CheckRect(r, out) wrote out without a meeting", step);
    return;
  }
  const Box e = BoxOf(*first_meeting);
  const int64_t ix = std::max(e.l, p.l), iy = std::max(e.t, p.t);
  const int64_t iw = std::min(e.r, p.r) - ix, ih = std::min(e.b, p.b) - iy;
  if (out.X != ix - p.l || out.Y != iy - p.t || out.Width != iw || out.Height != ih) {
    Fail("CheckRect(r, out) gave the wrong overlap", step);
  }
}

// The host widens an entry in place and folds it in; nothing added is lost by widening.
void GrowEntry(CKelZang& zang, Reader& in, Checker& checker) {
  if (zang.rectList.empty()) return;
  const size_t index = in.Index(zang.rectList.size());
  auto it = std::next(zang.rectList.begin(), static_cast<std::ptrdiff_t>(index));
  const uint8_t how = in.Byte();
  const int grow = how >> 1;
  int& extent = (how & 1) ? it->Width : it->Height;
  if (extent < 0 || extent > INT_MAX - grow) return;
  extent += grow;
  if (!Exact(BoxOf(*it))) checker.Lose();
  zang.ExtRect(it);
}

// On a list that keeps its invariant, folding any entry in again changes nothing. Entries with
// a negative extent hold no point, but the corner tests of the fold may still take them in.
void RefoldIsIdle(CKelZang& zang, Reader& in, int step) {
  const std::list<CKelRect> before = zang.rectList;
  const bool upright = std::all_of(before.begin(), before.end(),
                                   [](const CKelRect& r) { return r.Width >= 0 && r.Height >= 0; });
  zang.ExtRect(zang.rectList.end());
  if (!zang.rectList.empty()) {
    const size_t index = in.Index(zang.rectList.size());
    zang.ExtRect(std::next(zang.rectList.begin(), static_cast<std::ptrdiff_t>(index)));
  }
  if (upright && zang.rectList != before) Fail("ExtRect changed a list that kept its invariant", step);
}

void CopiesAgree(const CKelZang& zang, int step) {
  CKelZang copy(zang);
  CKelZang assigned;
  assigned = copy;
  if (copy.rectList != zang.rectList || assigned.rectList != zang.rectList) {
    Fail("a copy differs from its source", step);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  CKelZang zang;
  Checker checker;
  for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
    switch (in.Byte() % 16) {
      case 0: {
        CKelRect probe = NextRect(in);
        CheckQueries(zang, probe, step);
        continue;
      }
      case 1: GrowEntry(zang, in, checker); break;
      case 2: RefoldIsIdle(zang, in, step); break;
      case 3: CopiesAgree(zang, step); continue;
      case 4:
        if (in.Byte() & 1) zang.Init(); else zang.ClearRect();
        checker.Cleared();
        break;
      default: {
        CKelRect r = NextRect(in);
        const CKelRect original = r;
        zang.AddRect(r);
        if (r != original) Fail("AddRect changed its argument", step);
        checker.Added(r);
        break;
      }
    }
    checker.Verify(zang, step);
  }
  return 0;
}
