// The kernel tables, one per instruction-set level, built by layering: each level starts from
// the table of the level below and replaces only the kernels it does better, so a slot that a
// level leaves alone is the lower level's kernel by construction, not by a hand-copied name.
// Which level runs is the runtime's choice (runtime_p.h).
#include <array>

#include "image/pixel_kernels_simd_p.h"

namespace kel {
namespace {

BlitKernels ReferenceTable() {
  return {"reference",          CopyRowReference,       ColorKeyRowReference,       ConstAlphaRowReference,
          ConstAlphaKeyRowReference, PixelAlphaRowReference, PixelAlphaFadeRowReference};
}

#if KEL_HAVE_X86_SIMD
// Copies stay memcpy at every level: it already moves bytes as fast as the machine can.
void ImproveWithSse2(BlitKernels& k) {
  k.colorKey = ColorKeyRowSse2;
  k.constAlpha = ConstAlphaRowSse2;
  k.constAlphaKey = ConstAlphaKeyRowSse2;
  k.pixelAlpha = PixelAlphaRowSse2;
  k.pixelAlphaFade = PixelAlphaFadeRowSse2;
}

void ImproveWithSsse3(BlitKernels& k) {
  k.colorKey = ColorKeyRowSsse3;
  k.constAlpha = ConstAlphaRowSsse3;
  k.constAlphaKey = ConstAlphaKeyRowSsse3;
  k.pixelAlpha = PixelAlphaRowSsse3;
  k.pixelAlphaFade = PixelAlphaFadeRowSsse3;
}

void ImproveWithAvx2(BlitKernels& k) {
  k.colorKey = ColorKeyRowAvx2;
  k.constAlpha = ConstAlphaRowAvx2;
  k.constAlphaKey = ConstAlphaKeyRowAvx2;
  k.pixelAlpha = PixelAlphaRowAvx2;
  k.pixelAlphaFade = PixelAlphaFadeRowAvx2;
}

// A constant alpha without a key is bound by memory already with AVX2: it keeps AVX2's.
// The blits never call these row forms: the AVX-512 rectangle table has a kernel of its own in
// every slot (rect_tables.cpp), built on the same step and avx512::RunRow, so each file's step
// serves both. The row forms let the kernel tests prove those steps against the reference at
// every row width and alignment, and the bench's per-level table time them.
void ImproveWithAvx512(BlitKernels& k) {
  k.colorKey = ColorKeyRowAvx512;
  k.constAlphaKey = ConstAlphaKeyRowAvx512;
  k.pixelAlpha = PixelAlphaRowAvx512;
  k.pixelAlphaFade = PixelAlphaFadeRowAvx512;
}
#endif

#if KEL_HAVE_NEON
// Sixteen pixels a step in planes; copies stay memcpy.
void ImproveWithNeon(BlitKernels& k) {
  k.colorKey = ColorKeyRowNeon;
  k.constAlpha = ConstAlphaRowNeon;
  k.constAlphaKey = ConstAlphaKeyRowNeon;
  k.pixelAlpha = PixelAlphaRowNeon;
  k.pixelAlphaFade = PixelAlphaFadeRowNeon;
}
#endif

// A level, the level it builds on, and what it replaces there.
struct Layer {
  SimdLevel level;
  SimdLevel below;
  void (*improve)(BlitKernels&);
};

// Each layer after the one it builds on.
constexpr Layer kLayers[] = {
#if KEL_HAVE_X86_SIMD
    {SimdLevel::Sse2, SimdLevel::Reference, ImproveWithSse2},
    {SimdLevel::Ssse3, SimdLevel::Sse2, ImproveWithSsse3},
    {SimdLevel::Avx2, SimdLevel::Ssse3, ImproveWithAvx2},
    {SimdLevel::Avx512, SimdLevel::Avx2, ImproveWithAvx512},
#endif
#if KEL_HAVE_NEON
    {SimdLevel::Neon, SimdLevel::Reference, ImproveWithNeon},
#endif
};

using Tables = std::array<BlitKernels, kSimdLevels>;

// Every level's table, built levels layered; a level not built keeps the reference's kernels
// but is never handed out (KernelsFor).
Tables BuildTables() {
  Tables tables;
  tables.fill(ReferenceTable());
  for (const Layer& layer : kLayers) {
    BlitKernels& table = tables[static_cast<int>(layer.level)];
    table = tables[static_cast<int>(layer.below)];
    layer.improve(table);
    table.name = SimdLevelName(layer.level);
  }
  return tables;
}

const Tables& AllTables() {
  static const Tables tables = BuildTables();
  return tables;
}

}  // namespace

SimdLevel LevelBelow(SimdLevel level) {
  for (const Layer& layer : kLayers) {
    if (layer.level == level) return layer.below;
  }
  return SimdLevel::Reference;
}

const BlitKernels* KernelsFor(SimdLevel level) {
  return TheRuntime().Runs(level) ? &AllTables()[static_cast<int>(level)] : nullptr;
}

const BlitKernels& ActiveKernels() {
  static const BlitKernels& chosen = *KernelsFor(TheRuntime().level);
  return chosen;
}

}  // namespace kel
