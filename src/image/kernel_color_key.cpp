// Colour key: a source pixel whose three bytes all equal the key is left out; any other is
// copied. The test reads the source bytes, never the destination's.
#include "image/pixel_kernels_p.h"

namespace kel {

void ColorKeyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key) {
  for (int i = 0; i < count; ++i, dst += 3, src += 3) {
    if (IsKey(src, key)) continue;
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

}  // namespace kel
