// The rectangle scan of every instruction set this machine runs against the plain loop, and
// the columns it reads: clamped edges, padding and removal.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/rect_edges_p.h"
#include "geometry/rect_scan_p.h"

namespace {

// Edges bunched so that many rectangles touch the query exactly at an edge (the closed test),
// some at the ends of the 16-bit range.
std::int16_t RandomEdge(std::mt19937& rng) {
  switch (rng() % 8) {
    case 0:
      return static_cast<std::int16_t>(INT16_MAX - static_cast<int>(rng() % 3));
    case 1:
      return static_cast<std::int16_t>(INT16_MIN + static_cast<int>(rng() % 3));
    default:
      return static_cast<std::int16_t>(static_cast<int>(rng() % 40) - 20);
  }
}

TEST(RectScan, EveryPathFindsWhatThePlainLoopFinds) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const std::size_t blocks = 1 + rng() % 5;
    std::vector<std::int16_t> columns[4];
    for (auto& column : columns) {
      for (std::size_t i = 0; i < blocks * kel::kScanBlock; ++i) column.push_back(RandomEdge(rng));
    }
    const kel::EdgeColumnsView view{columns[0].data(), columns[1].data(), columns[2].data(), columns[3].data()};
    const kel::ScanQuery q{RandomEdge(rng), RandomEdge(rng), RandomEdge(rng), RandomEdge(rng)};
    std::vector<std::uint32_t> expected(blocks * kel::kScanBlock), found(blocks * kel::kScanBlock);
    expected.resize(kel::MeetScanReference(view, blocks, q, expected.data()));
    for (int level = 0; level < kel::kSimdLevels; ++level) {
      const kel::RectScan* scan = kel::RectScanFor(static_cast<kel::SimdLevel>(level));
      if (scan == nullptr) continue;
      const std::size_t count = scan->find(view, blocks, q, found.data());
      std::vector<std::uint32_t> got(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
      ASSERT_EQ(got, expected) << "level " << level << " round " << round;
    }
  }
}

// Edges past the 16-bit range are clamped: whatever meets is found, and whatever is found and
// lies within the range meets. Padding and removed rectangles are never found.
TEST(RectScan, ColumnsFindEveryRectangleThatMeets) {
  std::mt19937 rng(11);
  const auto edge = [&rng]() -> std::int64_t {
    return rng() % 4 == 0 ? 32767 + static_cast<std::int64_t>(rng() % 5) : static_cast<std::int64_t>(rng() % 60) - 30;
  };
  const auto random = [&]() {
    std::int64_t a = edge(), b = edge(), c = edge(), d = edge();
    return kel::Edges{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
  };
  for (int round = 0; round < 200; ++round) {
    kel::EdgeColumns columns;
    std::vector<kel::Edges> kept;
    const std::size_t n = rng() % 70;
    columns.Reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      kept.push_back(random());
      columns.PushBack(kept.back());
    }
    for (int removal = 0; removal < 3 && !kept.empty(); ++removal) {
      const std::size_t at = rng() % kept.size();
      kept[at] = kept.back();
      kept.pop_back();
      columns.RemoveSwappingLast(at);
    }
    const kel::Edges q = random();
    std::vector<bool> found(kept.size(), false);
    for (std::uint32_t pos : columns.FindMeeting(q)) {
      ASSERT_LT(pos, kept.size());
      found[pos] = true;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_TRUE(columns.Holds(i, kept[i]));
      if (kel::Meet(q, kept[i])) {
        EXPECT_TRUE(found[i]) << "round " << round << " position " << i;
      }
      const bool inRange = kept[i].right <= INT16_MAX && kept[i].bottom <= INT16_MAX && q.right <= INT16_MAX && q.bottom <= INT16_MAX;
      if (inRange && found[i]) {
        EXPECT_TRUE(kel::Meet(q, kept[i])) << "round " << round << " position " << i;
      }
    }
    // Emptied, the columns hold only what comes next.
    columns.Clear();
    columns.Reserve(1);
    columns.PushBack(q);
    std::vector<std::uint32_t> again(columns.FindMeeting(q).begin(), columns.FindMeeting(q).end());
    EXPECT_EQ(again, std::vector<std::uint32_t>({0})) << "round " << round;
  }
}

// A query over the whole 16-bit range meets the padding too; it finds the rectangles only.
TEST(RectScan, QueryOverEverythingFindsNoPadding) {
  kel::EdgeColumns columns;
  columns.Reserve(3);
  for (int i = 0; i < 3; ++i) columns.PushBack({i, i, i + 1, i + 1});
  const std::int64_t reach = std::int64_t{1} << 20;
  std::vector<std::uint32_t> found;
  for (std::uint32_t pos : columns.FindMeeting({-reach, -reach, reach, reach})) found.push_back(pos);
  EXPECT_EQ(found, std::vector<std::uint32_t>({0, 1, 2}));
}

}  // namespace
