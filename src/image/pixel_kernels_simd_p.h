/*
 * Declares the SIMD row kernels that kernel_tables.cpp assigns into each level's BlitKernels
 * slots, layered on the level below. Each signature must match its slot's pointer type (KeyRowFn,
 * AlphaRowFn and so on), or that assignment stops compiling. No level declares a copy kernel, so
 * every table's copy slot stays CopyRowReference.
 */
#pragma once
// Entry points of the SIMD kernels; each lives in a file built with its instruction set and
// is called only after the CPU has been checked. Same contracts as the reference loops.
#include "image/pixel_kernels_p.h"

namespace kel {

// SSE2 builds on the reference table and replaces its five non-copy slots.
void ConstAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
void ColorKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaKeyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

// SSSE3 replaces the same five slots of the SSE2 table.
void ColorKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
void ConstAlphaKeyRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowSsse3(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

void ColorKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
void ConstAlphaKeyRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

// No ConstAlphaRowAvx512: that row slot keeps ConstAlphaRowAvx2, while the AVX-512 rectangle table
// still gets ConstAlphaRectAvx512 from UseOwnKernels.
void ColorKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaKeyRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowAvx512(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

// NEON builds directly on the reference table, not on any x86 level.
void ColorKeyRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, ColorKey key);
void ConstAlphaRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);
void ConstAlphaKeyRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha, ColorKey key);
void PixelAlphaRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count);
void PixelAlphaFadeRowNeon(std::uint8_t* dst, const std::uint8_t* src, int count, int alpha);

}  // namespace kel
