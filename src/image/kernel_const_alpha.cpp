// Constant alpha, with or without a colour key: every drawn pixel is mixed with weight a
// (1..254), new = d + floor((s - d) * a / 256) per channel; keyed pixels are left out.
#include "image/pixel_kernels_p.h"

namespace kel {

void ConstAlphaRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha) {
  for (int i = 0; i < count * 3; ++i) dst[i] = MixChannel(src[i], dst[i], alpha);
}

void ConstAlphaKeyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key) {
  for (int i = 0; i < count; ++i, dst += 3, src += 3) {
    if (IsKey(src, key)) continue;
    for (int c = 0; c < 3; ++c) dst[c] = MixChannel(src[c], dst[c], alpha);
  }
}

}  // namespace kel
