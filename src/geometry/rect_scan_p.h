#pragma once
// Rectangles kept as four columns of 16-bit edges (left, top, right, bottom), so that finding
// those that meet one rectangle compares many at once: a short list is read whole faster than
// an index over it can be kept up to date.
//
// Edges are closed (see rect_edges_p.h) and clamped to the 16-bit range, which holds every
// back buffer's coordinates. Clamping keeps every pair that meets, and may add pairs out past
// the range that do not: a scan answers with candidates, which the caller tests on the exact
// edges.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/rect_edges_p.h"
#include "runtime_p.h"

namespace kel {

// The columns are read in blocks of this many rectangles; the last block is padded with
// rectangles that meet nothing a scan asks about.
constexpr std::size_t kScanBlock = 32;

struct EdgeColumnsView {
  const std::int16_t* left;
  const std::int16_t* top;
  const std::int16_t* right;
  const std::int16_t* bottom;
};

struct ScanQuery {
  std::int16_t left, top, right, bottom;
};

// Writes to out, in increasing order, the positions among the first blocks * kScanBlock
// rectangles that meet q (closed test on the columns' values); returns how many.
using MeetScanFn = std::size_t (*)(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q,
                                   std::uint32_t* out);

std::size_t MeetScanReference(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q,
                              std::uint32_t* out);
std::size_t MeetScanSse2(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q, std::uint32_t* out);
std::size_t MeetScanAvx2(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q, std::uint32_t* out);
std::size_t MeetScanAvx512(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q,
                           std::uint32_t* out);
std::size_t MeetScanNeon(const EdgeColumnsView& columns, std::size_t blocks, const ScanQuery& q, std::uint32_t* out);

// A scan and the list length up to which reading every entry with it costs less than keeping
// an index (about one look-up of the cells of a sprite-sized rectangle).
struct RectScan {
  MeetScanFn find;
  std::size_t readWholeBelow;
};

// The scan of an instruction-set level: null when that level is not built or the CPU lacks it.
const RectScan* RectScanFor(SimdLevel level);
// The scan of the runtime's level.
const RectScan& ActiveRectScan();

class EdgeColumns {
 public:
  std::size_t Size() const { return size_; }
  // Room for n rectangles, so that PushBack cannot fail; may throw std::bad_alloc.
  void Reserve(std::size_t n);
  void PushBack(const Edges& e) { Set(size_++, e); }
  void Set(std::size_t i, const Edges& e);
  // Position i takes the last rectangle's edges, and the last position goes.
  void RemoveSwappingLast(std::size_t i);
  void Clear();
  // Clear(), and the memory goes back.
  void Release();
  // True when position i holds e (clamped).
  bool Holds(std::size_t i, const Edges& e) const;

  // The positions whose rectangles may meet q, in increasing order: every one that meets it,
  // and perhaps some past the 16-bit range. Valid until the next call.
  struct Found {
    const std::uint32_t* at;
    std::size_t count;
    const std::uint32_t* begin() const { return at; }
    const std::uint32_t* end() const { return at + count; }
  };
  Found FindMeeting(const Edges& q);

 private:
  std::vector<std::int16_t> left_, top_, right_, bottom_;  // padded to whole blocks
  std::vector<std::uint32_t> found_;
  std::size_t size_ = 0;
  MeetScanFn scan_ = ActiveRectScan().find;
};

}  // namespace kel
