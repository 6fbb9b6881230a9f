#pragma once
// The pixel loops of the blits, one row at a time.
//
// Destination rows are 24-bit: three bytes a pixel, blue, green, red. Bitmap sources have the
// same layout; TGA sources are four bytes a pixel, blue, green, red, alpha. Rows may start at
// any address; a kernel reads exactly `count` source pixels and touches exactly `count`
// destination pixels (SIMD paths load past neither row end).
//
// Every blend uses one formula, per 8-bit channel, for a weight a in 0..256:
//     new = d + floor((s - d) * a / 256) = (s * a + d * (256 - a)) >> 8
// Weight 256 is a copy, weight 0 leaves d. An alpha byte of 255 means weight 256 (a copy),
// never the formula with 255, which would stop one short of s.
#include <cstdint>

#include "runtime_p.h"

namespace kel {

struct ColorKey {
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
};

// d + floor((s - d) * a / 256), the product signed; a in 0..256.
inline std::uint8_t MixChannel(int s, int d, int a) { return static_cast<std::uint8_t>(d + (((s - d) * a) >> 8)); }

// Effective alpha of a TGA pixel faded by a constant alpha c (0..254): floor(alpha * c / 256).
inline int FadeAlpha(int alpha, int c) { return (alpha * c) >> 8; }

inline bool IsKey(const std::uint8_t* pixel, ColorKey key) {
  return pixel[0] == key.blue && pixel[1] == key.green && pixel[2] == key.red;
}

using CopyRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count);
using KeyRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
// alpha 1..254: every pixel is mixed.
using AlphaRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
using AlphaKeyRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
// src: BGRA pixels.
using PixelAlphaRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count);
// alpha 0..254, applied on top of each pixel's own alpha.
using PixelAlphaFadeRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

struct BlitKernels {
  const char* name;
  CopyRowFn copy;
  KeyRowFn colorKey;
  AlphaRowFn constAlpha;
  AlphaKeyRowFn constAlphaKey;
  PixelAlphaRowFn pixelAlpha;
  PixelAlphaFadeRowFn pixelAlphaFade;
};

// Scalar reference loops, written straight from the formulas.
void CopyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count);
void ColorKeyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
void ConstAlphaKeyRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowReference(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowReference(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

// The kernels of one instruction-set level (runtime_p.h), each level's table layered on the
// one below; null for a level that is not built or that the CPU lacks. Tests call every level.
const BlitKernels* KernelsFor(SimdLevel level);
// The kernels the blits use: those of the runtime's level.
const BlitKernels& ActiveKernels();
// The level whose table a level's table is layered on (Reference for the reference).
SimdLevel LevelBelow(SimdLevel level);

}  // namespace kel
