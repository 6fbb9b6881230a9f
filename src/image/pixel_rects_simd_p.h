#pragma once
// Entry points of the SIMD rectangle kernels; each lives in a file built with its instruction
// set and is called only after the CPU has been checked. Same contracts as pixel_rects_p.h.
#include "image/pixel_rects_p.h"

namespace kel {

void ColorKeyRectAvx512(const RectPixels& rect, ColorKey key);
void ConstAlphaRectAvx512(const RectPixels& rect, int alpha);
void ConstAlphaKeyRectAvx512(const RectPixels& rect, int alpha, ColorKey key);
void PixelAlphaRectAvx512(const RectPixels& rect);
void PixelAlphaFadeRectAvx512(const RectPixels& rect, int alpha);

}  // namespace kel
