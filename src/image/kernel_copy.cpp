// Opaque copy without key: each row is one block copy; nothing beats the C library's copy.
#include <cstring>

#include "image/pixel_kernels_p.h"

namespace kel {

void CopyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count) {
  std::memcpy(dst, src, static_cast<std::size_t>(count) * 3);
}

}  // namespace kel
