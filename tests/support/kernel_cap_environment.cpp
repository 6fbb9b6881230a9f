// Compiled into the image and sprite test executables, which CTest runs again with the pixel
// loops capped at each instruction set (KELIMAGE_SIMD). A run capped at a path this CPU lacks
// would only repeat a narrower one: it skips every test instead, with a line CTest recognises.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "image/pixel_kernels_p.h"

namespace {

class KernelCapEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* named = std::getenv("KELIMAGE_SIMD");
    kel::SimdLevel level;
    if (named == nullptr || !kel::SimdLevelNamed(named, &level) || kel::KernelsFor(level) != nullptr) return;
    std::printf("kelimage: this CPU has no %s path; every test skipped\n", named);
    GTEST_SKIP();
  }
};

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new KernelCapEnvironment);

}  // namespace
