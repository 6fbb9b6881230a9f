// The one reader of the CPU's features and the environment's switches.
#include "runtime_p.h"

#include <cstdlib>
#include <cstring>

#ifndef KEL_HAVE_X86_SIMD
// The flag defaults to off, so a build that defines nothing leaves every x86 flag in CpuFeatures
// false.
#define KEL_HAVE_X86_SIMD 0
#endif
#ifndef KEL_HAVE_NEON
#define KEL_HAVE_NEON 0
#endif

namespace kel {
namespace {

// Indexed by the enum's value, so this order must match SimdLevel: SimdLevelNamed maps index i to
// a level, and SimdLevelName maps a level back to its name.
constexpr const char* kLevelNames[kSimdLevels] = {"reference", "sse2", "ssse3", "avx2", "avx512", "neon"};

CpuFeatures ReadCpu() {
  CpuFeatures cpu;
#if KEL_HAVE_X86_SIMD
  cpu.sse2 = __builtin_cpu_supports("sse2");
  // Each level is set only when the one below it is, which keeps the flags cumulative.
  cpu.ssse3 = cpu.sse2 && __builtin_cpu_supports("ssse3");
  cpu.avx2 = cpu.ssse3 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
  // The AVX-512 kernels use byte permutes (VBMI) and hand row tails to the AVX2 kernels. They
  // also use PREFETCHW, which every processor with VBMI has.
  cpu.avx512 = cpu.avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
#endif
#if KEL_HAVE_NEON
  cpu.neon = true;
#endif
  return cpu;
}

bool EnvironmentIs(const char* variable, const char* value) {
  const char* set = std::getenv(variable);
  return set != nullptr && std::strcmp(set, value) == 0;
}

SimdLevel ReadCap() {
  // Neon is the widest enum value, so this default caps nothing. An unknown name also leaves it
  // unchanged, because SimdLevelNamed then writes nothing.
  SimdLevel cap = SimdLevel::Neon;
  if (const char* named = std::getenv("KELIMAGE_SIMD")) SimdLevelNamed(named, &cap);
  return cap;
}

Runtime ReadRuntime() {
  Runtime runtime;
  runtime.cpu = ReadCpu();
  runtime.referenceForced = EnvironmentIs("KELIMAGE_REFERENCE", "1");
  runtime.cap = ReadCap();
  if (runtime.referenceForced) return runtime;
  // Walks down from the cap and takes the first level that Runs accepts. The loop stops above
  // zero, so `level` stays Reference when none is accepted. Example: with cap avx2 on an
  // ssse3-only CPU, Avx2 fails and Ssse3 is taken.
  for (int level = static_cast<int>(runtime.cap); level > 0; --level) {
    if (!runtime.Runs(static_cast<SimdLevel>(level))) continue;
    runtime.level = static_cast<SimdLevel>(level);
    break;
  }
  return runtime;
}

}  // namespace

bool Runtime::Runs(SimdLevel wanted) const {
  switch (wanted) {
    case SimdLevel::Reference:
      return true;
    case SimdLevel::Sse2:
      return cpu.sse2;
    case SimdLevel::Ssse3:
      return cpu.ssse3;
    case SimdLevel::Avx2:
      return cpu.avx2;
    case SimdLevel::Avx512:
      return cpu.avx512;
    case SimdLevel::Neon:
      return cpu.neon;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

const Runtime& TheRuntime() {
  // As a function-local static, this is initialized once, even if the first calls run
  // concurrently.
  static const Runtime runtime = ReadRuntime();
  return runtime;
}

bool SimdLevelNamed(const char* name, SimdLevel* level) {
  for (int i = 0; i < kSimdLevels; ++i) {
    if (std::strcmp(name, kLevelNames[i]) != 0) continue;
    *level = static_cast<SimdLevel>(i);
    return true;
  }
  return false;
}

// There is no range check, so `level` must be one of the six enumerators.
const char* SimdLevelName(SimdLevel level) { return kLevelNames[static_cast<int>(level)]; }

}  // namespace kel
