// Copies that find what they changed: rows are compared first (most are equal from one frame to
// the next); a row that differs is walked in chunks, and runs of differing chunks become spans
// that grow into rectangles over consecutive rows.
#include "gdi/changed_copy_p.h"

#include <algorithm>
#include <cstring>

namespace kelplat {
namespace {

constexpr int kChunkPixels = 32;
// Equal stretches shorter than this between two changed spans of a row are taken in: converting
// a few unchanged pixels costs less than one more rectangle to present.
constexpr int kBridgePixels = 64;

struct Span {
  int x0, x1;
};

// Copies the differing chunks of one row and lists them as spans, short gaps bridged. A run of
// differing chunks that goes on is taken in growing steps: after a differing chunk, as many
// pixels as the run already has (less one chunk) are taken as changed without comparing, so a
// row that changed everywhere costs a handful of comparisons and one copy, and a run is never
// taken in more than about twice its width. Copying unchanged pixels leaves them as they were.
void CopyRowChunks(std::uint8_t* dst, const std::uint8_t* src, int width, std::vector<Span>* spans) {
  spans->clear();
  int runStart = -1;
  auto closeRun = [&](int end) {
    const std::size_t offset = static_cast<std::size_t>(runStart) * 3;
    std::memcpy(dst + offset, src + offset, static_cast<std::size_t>(end - runStart) * 3);
    if (!spans->empty() && runStart - spans->back().x1 < kBridgePixels) {
      spans->back().x1 = end;
    } else {
      spans->push_back({runStart, end});
    }
    runStart = -1;
  };
  int x = 0;
  while (x < width) {
    const int end = std::min(width, x + kChunkPixels);
    const std::size_t offset = static_cast<std::size_t>(x) * 3;
    if (std::memcmp(dst + offset, src + offset, static_cast<std::size_t>(end - x) * 3) == 0) {
      if (runStart >= 0) closeRun(x);
      x = end;
      continue;
    }
    if (runStart < 0) runStart = x;
    const int assumed = std::max(0, (end - runStart) - kChunkPixels);  // 0 after a short last chunk
    x = std::min(width, end + assumed);
  }
  if (runStart >= 0) closeRun(width);
}

// Rectangles still growing: each was extended on the previous row.
class RectGrower {
 public:
  explicit RectGrower(std::vector<PixelRect>* out) : out_(out) {}
  ~RectGrower() { CloseAll(); }

  // The spans of row y (in row coordinates); rows without spans need no call.
  void AddRow(int y, const std::vector<Span>& spans) {
    for (const Span& s : spans) {
      auto touching = std::find_if(open_.begin(), open_.end(), [&](const Open& r) {
        return r.y1 == y && r.x0 < s.x1 && s.x0 < r.x1;
      });
      if (touching != open_.end()) {
        touching->x0 = std::min(touching->x0, s.x0);
        touching->x1 = std::max(touching->x1, s.x1);
        touching->y1 = y + 1;
      } else {
        open_.push_back({s.x0, s.x1, y, y + 1});
      }
    }
    // Rectangles that this row did not extend are finished; the others keep their order.
    std::size_t kept = 0;
    for (const Open& r : open_) {
      if (r.y1 == y + 1) {
        open_[kept++] = r;
      } else {
        Emit(r);
      }
    }
    open_.resize(kept);
  }

  void Offset(int x, int y) {
    originX_ = x;
    originY_ = y;
  }

 private:
  struct Open {
    int x0, x1, y0, y1;
  };
  void Emit(const Open& r) { out_->push_back({originX_ + r.x0, originY_ + r.y0, r.x1 - r.x0, r.y1 - r.y0}); }
  void CloseAll() {
    for (const Open& r : open_) Emit(r);
    open_.clear();
  }

  std::vector<PixelRect>* out_;
  std::vector<Open> open_;
  int originX_ = 0;
  int originY_ = 0;
};

}  // namespace

void CopyFindingChanges(RowBlock dst, RowBlock src, int width, int height, int originX, int originY,
                        std::vector<PixelRect>* changed) {
  if (width <= 0 || height <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  RectGrower grower(changed);
  grower.Offset(originX, originY);
  std::vector<Span> spans;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* d = dst.bits + y * dst.stride;
    const std::uint8_t* s = src.bits + y * src.stride;
    if (std::memcmp(d, s, rowBytes) == 0) continue;
    CopyRowChunks(d, s, width, &spans);
    grower.AddRow(y, spans);
  }
}

}  // namespace kelplat
