// Per-pixel alpha faded by a constant alpha c (0..254): the effective alpha is
// A = floor(alpha * c / 256), at most 253, so no pixel is copied outright; A = 0 leaves the
// pixel, any other A mixes each channel, new = d + floor((s - d) * A / 256).
#include "image/pixel_kernels_p.h"

namespace kel {

void PixelAlphaFadeRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  for (int i = 0; i < count; ++i, dst += 3, src += 4) {
    const int effective = FadeAlpha(src[3], alpha);
    if (effective == 0) continue;
    for (int c = 0; c < 3; ++c) dst[c] = MixChannel(src[c], dst[c], effective);
  }
}

}  // namespace kel
