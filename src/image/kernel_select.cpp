// Picks the pixel loops once: the widest instruction set the CPU runs, unless the environment
// forces the scalar reference (KELIMAGE_REFERENCE=1). Paths not compiled in (a build with
// KELIMAGE_FORCE_REFERENCE, or another processor) are simply absent.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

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
#endif

bool ReferenceForced() {
  const char* value = std::getenv("KELIMAGE_REFERENCE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

const BlitKernels& ChooseKernels() {
  if (ReferenceForced()) return kReference;
  for (KernelPath path : {KernelPath::Avx2, KernelPath::Ssse3, KernelPath::Sse2}) {
    if (const BlitKernels* kernels = KernelsFor(path)) return *kernels;
  }
  return kReference;
}

}  // namespace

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
      return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr;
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
