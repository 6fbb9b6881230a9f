#pragma once
// Size estimates of a text sprite placed without a size, from the font size s (points) and the
// text's length n in bytes, in single precision: width trunc((s + s * 0.5) * 0.5) * (n + 2),
// height trunc(s + s * 0.5). Values beyond the int range clamp to it, and a size that is not a
// number gives 0, where a plain conversion would be undefined.
#include <cstddef>

namespace kel {

int TextWidthEstimate(float fontSize, std::size_t textBytes);
int TextHeightEstimate(float fontSize);

}  // namespace kel
