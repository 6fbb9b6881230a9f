// Text size estimates: see text_estimate_p.h.
#include "sprite/text_estimate_p.h"

#include <climits>
#include <cstdint>

namespace kel {
namespace {

// trunc() toward zero of a float, clamped to the int range; NaN gives 0.
std::int64_t TruncClamped(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<std::int64_t>(static_cast<int>(value));
}

int ClampToInt(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

int TextWidthEstimate(float fontSize, std::size_t textBytes) {
  const float half = fontSize * 0.5f;
  const float lineHeight = fontSize + half;
  const float charWidth = lineHeight * 0.5f;
  const std::int64_t perChar = TruncClamped(charWidth);
  // |perChar| <= 2^31 and count <= 2^31 + 1, so the product fits in 64 bits.
  const std::int64_t count =
      textBytes > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<std::int64_t>(textBytes) + 2;
  return ClampToInt(perChar * count);
}

int TextHeightEstimate(float fontSize) {
  const float half = fontSize * 0.5f;
  const float lineHeight = fontSize + half;
  return ClampToInt(TruncClamped(lineHeight));
}

}  // namespace kel
