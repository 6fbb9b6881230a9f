#include "image/blit_clip_p.h"

#include <algorithm>

namespace kel {
namespace {

// One axis of the clip; false when nothing of it remains.
bool ClipAxis(std::int64_t& dest, std::int64_t& source, std::int64_t& size, std::int64_t pictureSize,
              std::int64_t surfaceSize) {
  size = std::min(size, pictureSize);
  if (dest < 0) {
    source -= dest;
    size += dest;
    dest = 0;
  }
  if (dest + size > surfaceSize) size = surfaceSize - dest;
  if (source < 0 || source >= pictureSize || size <= 0) return false;
  if (source + size >= pictureSize) size = pictureSize - source;
  return true;
}

}  // namespace

bool ClipBlit(BlitRect& rect, std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t surfaceWidth,
              std::int64_t surfaceHeight) {
  std::int64_t x = rect.x, y = rect.y, srcX = rect.srcX, srcY = rect.srcY, width = rect.width, height = rect.height;
  if (!ClipAxis(x, srcX, width, pictureWidth, surfaceWidth)) return false;
  if (!ClipAxis(y, srcY, height, pictureHeight, surfaceHeight)) return false;
  // Every value now lies within the picture or the surface, both of int size.
  rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(srcX), static_cast<int>(srcY),
          static_cast<int>(width), static_cast<int>(height)};
  return true;
}

}  // namespace kel
