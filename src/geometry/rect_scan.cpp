// The rectangle scan: the plain loop, the choice of the fast one, and the columns it reads.
#include "geometry/rect_scan_p.h"

#include <algorithm>
#include <cstdint>

#include "runtime_p.h"

namespace kel {
namespace {

std::int16_t Clamp16(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

// Padding: a rectangle of negative extent at the far corner, which meets only a query that
// spans the whole 16-bit range on both axes (FindMeeting drops it then).
constexpr std::int16_t kPadLow = INT16_MAX;
constexpr std::int16_t kPadHigh = INT16_MIN;

std::size_t Blocks(std::size_t n) { return (n + kScanBlock - 1) / kScanBlock; }

}  // namespace

std::size_t MeetScanReference(const EdgeColumnsView& c, std::size_t blocks, const ScanQuery& q, std::uint32_t* out) {
  std::size_t found = 0;
  for (std::size_t i = 0; i < blocks * kScanBlock; ++i) {
    if (c.left[i] <= q.right && c.right[i] >= q.left && c.top[i] <= q.bottom && c.bottom[i] >= q.top) {
      out[found++] = static_cast<std::uint32_t>(i);
    }
  }
  return found;
}

// A frame of 1,000 moving sprites keeps about 300 entries; a list of 1,000 sprites apart is
// filed best from about 500 on with the widest scan.
const RectScan kReference = {MeetScanReference, 64};
#if KEL_HAVE_X86_SIMD
const RectScan kSse2 = {MeetScanSse2, 256};
const RectScan kAvx2 = {MeetScanAvx2, 384};
const RectScan kAvx512 = {MeetScanAvx512, 512};
#endif
#if KEL_HAVE_NEON
// Eight rectangles a step, as SSE2; the threshold is SSE2's, not measured on an ARM machine.
const RectScan kNeon = {MeetScanNeon, 256};
#endif

const RectScan* RectScanFor(SimdLevel level) {
  if (!TheRuntime().Runs(level)) return nullptr;
  switch (level) {
#if KEL_HAVE_X86_SIMD
    case SimdLevel::Sse2:
    case SimdLevel::Ssse3:
      return &kSse2;
    case SimdLevel::Avx2:
      return &kAvx2;
    case SimdLevel::Avx512:
      return &kAvx512;
#endif
#if KEL_HAVE_NEON
    case SimdLevel::Neon:
      return &kNeon;
#endif
    default:
      return &kReference;
  }
}

const RectScan& ActiveRectScan() {
  static const RectScan& chosen = *RectScanFor(TheRuntime().level);
  return chosen;
}

void EdgeColumns::Reserve(std::size_t n) {
  const std::size_t padded = Blocks(n) * kScanBlock;
  if (left_.size() >= padded) return;
  const std::size_t grown = std::max(padded, 2 * left_.size());
  found_.resize(grown);
  left_.resize(grown, kPadLow);
  top_.resize(grown, kPadLow);
  right_.resize(grown, kPadHigh);
  bottom_.resize(grown, kPadHigh);
}

void EdgeColumns::Set(std::size_t i, const Edges& e) {
  left_[i] = Clamp16(e.left);
  top_[i] = Clamp16(e.top);
  right_[i] = Clamp16(e.right);
  bottom_[i] = Clamp16(e.bottom);
}

void EdgeColumns::RemoveSwappingLast(std::size_t i) {
  const std::size_t last = --size_;
  left_[i] = left_[last];
  top_[i] = top_[last];
  right_[i] = right_[last];
  bottom_[i] = bottom_[last];
  left_[last] = top_[last] = kPadLow;
  right_[last] = bottom_[last] = kPadHigh;
}

void EdgeColumns::Clear() {
  std::fill(left_.begin(), left_.begin() + static_cast<std::ptrdiff_t>(size_), kPadLow);
  std::fill(top_.begin(), top_.begin() + static_cast<std::ptrdiff_t>(size_), kPadLow);
  std::fill(right_.begin(), right_.begin() + static_cast<std::ptrdiff_t>(size_), kPadHigh);
  std::fill(bottom_.begin(), bottom_.begin() + static_cast<std::ptrdiff_t>(size_), kPadHigh);
  size_ = 0;
}

void EdgeColumns::Release() {
  for (std::vector<std::int16_t>* column : {&left_, &top_, &right_, &bottom_}) std::vector<std::int16_t>().swap(*column);
  std::vector<std::uint32_t>().swap(found_);
  size_ = 0;
}

bool EdgeColumns::Holds(std::size_t i, const Edges& e) const {
  return i < size_ && left_[i] == Clamp16(e.left) && top_[i] == Clamp16(e.top) && right_[i] == Clamp16(e.right) &&
         bottom_[i] == Clamp16(e.bottom);
}

EdgeColumns::Found EdgeColumns::FindMeeting(const Edges& q) {
  if (size_ == 0) return {found_.data(), 0};
  const ScanQuery query{Clamp16(q.left), Clamp16(q.top), Clamp16(q.right), Clamp16(q.bottom)};
  std::size_t count =
      scan_(EdgeColumnsView{left_.data(), top_.data(), right_.data(), bottom_.data()}, Blocks(size_), query, found_.data());
  while (count > 0 && found_[count - 1] >= size_) --count;  // padding, for a query over everything
  return {found_.data(), count};
}

}  // namespace kel
