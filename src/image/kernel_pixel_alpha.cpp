// Per-pixel alpha from a BGRA source into a BGR destination: alpha 255 copies, alpha 0 leaves
// the pixel, any other alpha A mixes each channel, new = d + floor((s - d) * A / 256).
#include "image/pixel_kernels_p.h"

namespace kel {

void PixelAlphaRowReference(std::uint8_t* dst, const std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i, dst += 3, src += 4) {
    const int alpha = src[3];
    if (alpha == 0) continue;
    if (alpha == 255) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      continue;
    }
    for (int c = 0; c < 3; ++c) dst[c] = MixChannel(src[c], dst[c], alpha);
  }
}

}  // namespace kel
