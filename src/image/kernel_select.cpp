// Picks the pixel loops once: the widest instruction set the CPU runs. The environment may
// force the scalar reference (KELIMAGE_REFERENCE=1) or cap the instruction set
// (KELIMAGE_SIMD=avx512|avx2|ssse3|sse2|reference), so that tests can run every path a machine
// has. Paths not compiled in (a build with KELIMAGE_FORCE_REFERENCE, or another processor) are
// simply absent.
#include <cstdlib>
#include <cstring>

#include "image/pixel_kernels_simd_p.h"

#ifndef KEL_HAVE_X86_SIMD
#define KEL_HAVE_X86_SIMD 0
#endif

namespace kel {
namespace {

const BlitKernels kReference = {"reference",          CopyRowReference,          ColorKeyRowReference,
                                ConstAlphaRowReference, ConstAlphaKeyRowReference, PixelAlphaRowReference,
                                PixelAlphaFadeRowReference};

#if KEL_HAVE_X86_SIMD
const BlitKernels kSse2 = {"sse2",            CopyRowReference,          ColorKeyRowReference,
                           ConstAlphaRowSse2, ConstAlphaKeyRowReference, PixelAlphaRowReference,
                           PixelAlphaFadeRowReference};
const BlitKernels kSsse3 = {"ssse3",           CopyRowReference,      ColorKeyRowSsse3,
                            ConstAlphaRowSse2, ConstAlphaKeyRowSsse3, PixelAlphaRowSsse3,
                            PixelAlphaFadeRowSsse3};
const BlitKernels kAvx2 = {"avx2",            CopyRowReference,     ColorKeyRowAvx2,
                           ConstAlphaRowAvx2, ConstAlphaKeyRowAvx2, PixelAlphaRowAvx2,
                           PixelAlphaFadeRowAvx2};
const BlitKernels kAvx512 = {"avx512",          CopyRowReference,       ColorKeyRowAvx512,
                             ConstAlphaRowAvx2, ConstAlphaKeyRowAvx512, PixelAlphaRowAvx512,
                             PixelAlphaFadeRowAvx512};

bool CpuRunsAvx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"); }

// The AVX-512 kernels use byte permutes (VBMI) and hand row tails to the AVX2 kernels. They also
// use PREFETCHW, which every processor with VBMI has.
bool CpuRunsAvx512() {
  return CpuRunsAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}
#endif

struct PathName {
  KernelPath path;
  const char* name;
};

const PathName kPathNames[] = {{KernelPath::Reference, "reference"},
                               {KernelPath::Sse2, "sse2"},
                               {KernelPath::Ssse3, "ssse3"},
                               {KernelPath::Avx2, "avx2"},
                               {KernelPath::Avx512, "avx512"}};

bool EnvironmentIs(const char* variable, const char* value) {
  const char* set = std::getenv(variable);
  return set != nullptr && std::strcmp(set, value) == 0;
}

// The widest path allowed: the one KELIMAGE_SIMD names, or every path when it names none.
KernelPath WidestAllowed() {
  KernelPath cap = KernelPath::Avx512;
  const char* named = std::getenv("KELIMAGE_SIMD");
  if (named != nullptr) KernelPathNamed(named, &cap);
  return cap;
}

const BlitKernels& ChooseKernels() {
  if (EnvironmentIs("KELIMAGE_REFERENCE", "1")) return kReference;
  for (int path = static_cast<int>(WidestAllowed()); path > 0; --path) {
    if (const BlitKernels* kernels = KernelsFor(static_cast<KernelPath>(path))) return *kernels;
  }
  return kReference;
}

}  // namespace

bool KernelPathNamed(const char* name, KernelPath* path) {
  for (const PathName& entry : kPathNames) {
    if (std::strcmp(name, entry.name) != 0) continue;
    *path = entry.path;
    return true;
  }
  return false;
}

const BlitKernels* KernelsFor(KernelPath path) {
  switch (path) {
    case KernelPath::Reference:
      return &kReference;
#if KEL_HAVE_X86_SIMD
    case KernelPath::Sse2:
      return &kSse2;
    case KernelPath::Ssse3:
      return __builtin_cpu_supports("ssse3") ? &kSsse3 : nullptr;
    case KernelPath::Avx2:
      return CpuRunsAvx2() ? &kAvx2 : nullptr;
    case KernelPath::Avx512:
      return CpuRunsAvx512() ? &kAvx512 : nullptr;
#endif
    default:
      return nullptr;
  }
}

const BlitKernels& ActiveKernels() {
  static const BlitKernels& chosen = ChooseKernels();
  return chosen;
}

}  // namespace kel
