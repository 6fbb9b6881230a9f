#pragma once
// The runtime: what the processor runs and what the environment asks for, read once for the
// whole process. Every choice of a fast path (pixel loops, the dirty list's scan, the scene
// redraw, the presentation) asks here and nowhere else.
//
// KELIMAGE_REFERENCE=1 forces the plain reference forms everywhere. KELIMAGE_SIMD caps the
// instruction set (avx512, avx2, ssse3, sse2, neon, reference), so that tests can run every level a
// machine has; an unknown name caps nothing. Levels whose code is not built (a build with
// KELIMAGE_FORCE_REFERENCE, or another processor) are absent, as if the CPU lacked them.
//
// Both libraries reach this module: the platform (presentation) as well as the library.

namespace kel {

// Instruction-set levels from narrowest to widest; each x86 level assumes the ones below it.
// NEON, the aarch64 level, comes last so that an uncapped choice reaches it; it builds on the
// reference only. On x86 it is absent (a cap at it gives the widest x86 level); on aarch64 the
// x86 levels are (a cap at one of them gives the reference).
enum class SimdLevel { Reference, Sse2, Ssse3, Avx2, Avx512, Neon };
constexpr int kSimdLevels = 6;

// The levels the CPU runs and this build has, each flag implying the ones before it (a level's
// whole set of extensions, not single bits: AVX2 needs BMI2 too, AVX-512 needs F, BW, VL and
// VBMI). All false in a build without the x86 levels.
struct CpuFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool avx2 = false;
  bool avx512 = false;
  bool neon = false;  // every aarch64 processor
};

struct Runtime {
  CpuFeatures cpu;
  bool referenceForced = false;  // KELIMAGE_REFERENCE=1
  SimdLevel cap = SimdLevel::Neon;  // KELIMAGE_SIMD, or no cap
  // The level in use: the widest one built and run by the CPU, no wider than `cap`; Reference
  // when the reference is forced.
  SimdLevel level = SimdLevel::Reference;

  // True when `level` is built and the CPU runs it (whatever the switches say): tests call
  // every such level directly.
  bool Runs(SimdLevel level) const;
};

// Read on the first call, the same afterwards.
const Runtime& TheRuntime();

// The level a name stands for ("reference", "sse2", "ssse3", "avx2", "avx512", "neon"); false for any
// other text, leaving *level as it was.
bool SimdLevelNamed(const char* name, SimdLevel* level);
const char* SimdLevelName(SimdLevel level);

}  // namespace kel
