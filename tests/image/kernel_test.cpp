// The pixel loops: every SIMD path against the scalar reference, byte for byte, and the
// reference against an independent statement of the blend formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "image/pixel_kernels_p.h"

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using kel::BlitKernels;
using kel::ColorKey;
using kel::SimdLevel;
using Bytes = std::vector<std::uint8_t>;

constexpr ColorKey kKey = {12, 200, 77};

// d + floor((s - d) * a / 256), in floating point: a statement of the formula independent of
// the integer tricks of the loops.
int IndependentMix(int s, int d, int a) { return d + static_cast<int>(std::floor((s - d) * a / 256.0)); }

struct Family {
  const char* name;
  int sourceBytes;  // per pixel
  std::function<void(const BlitKernels&, std::uint8_t*, const std::uint8_t*, int, int)> run;
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"copy", 3, [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int) { k.copy(d, s, n); }},
      {"colorKey", 3,
       [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int) { k.colorKey(d, s, n, kKey); }},
      {"constAlpha", 3,
       [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int a) { k.constAlpha(d, s, n, a); }},
      {"constAlphaKey", 3,
       [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int a) {
         k.constAlphaKey(d, s, n, a, kKey);
       }},
      {"pixelAlpha", 4,
       [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int) { k.pixelAlpha(d, s, n); }},
      {"pixelAlphaFade", 4,
       [](const BlitKernels& k, std::uint8_t* d, const std::uint8_t* s, int n, int a) {
         k.pixelAlphaFade(d, s, n, a);
       }},
  };
  return families;
}

// The comparisons below call every path directly; a run of the suite with the active path forced
// or capped (KELIMAGE_REFERENCE, KELIMAGE_SIMD) would repeat them unchanged.
bool ActivePathRestricted() { return std::getenv("KELIMAGE_REFERENCE") != nullptr || std::getenv("KELIMAGE_SIMD") != nullptr; }

#define SKIP_WHEN_ACTIVE_PATH_RESTRICTED() \
  if (ActivePathRestricted()) GTEST_SKIP() << "every path is compared directly in the unrestricted run"

std::vector<const BlitKernels*> SimdPaths() {
  std::vector<const BlitKernels*> paths;
  for (SimdLevel path : {SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Avx2, SimdLevel::Avx512, SimdLevel::Neon}) {
    if (const BlitKernels* kernels = kel::KernelsFor(path)) paths.push_back(kernels);
  }
  return paths;
}

// Pixels in runs, as pictures have them: key colour, one step off the key, alpha 0, 255 and
// the values next to them, and plain noise, so that every fast path and its edges are met.
// Long runs (longestRun well past 32) make whole SIMD steps all key / all transparent / all
// opaque, so that the steps skipped or copied outright are met too.
Bytes SpriteLikeRow(std::mt19937& rng, int count, int bytesPerPixel, int longestRun = 12) {
  Bytes row(static_cast<std::size_t>(count) * bytesPerPixel);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 7), runLength(1, longestRun);
  int i = 0;
  while (i < count) {
    const int style = kind(rng);
    for (int run = runLength(rng); run > 0 && i < count; --run, ++i) {
      std::uint8_t* p = &row[static_cast<std::size_t>(i) * bytesPerPixel];
      for (int c = 0; c < bytesPerPixel; ++c) p[c] = static_cast<std::uint8_t>(byte(rng));
      if (style == 0 || style == 1) {
        p[0] = kKey.blue, p[1] = kKey.green, p[2] = kKey.red;
        if (style == 1) p[byte(rng) % 3] ^= static_cast<std::uint8_t>(1 << (byte(rng) % 8));
      }
      if (bytesPerPixel == 4) {
        static const int kAlphas[] = {0, 255, 0, 255, 1, 254, 2, 128};
        if (style < 6) p[3] = static_cast<std::uint8_t>(kAlphas[(style + i / 7) % 8]);
      }
    }
  }
  return row;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t size) {
  Bytes bytes(size);
  std::uniform_int_distribution<int> byte(0, 255);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(rng));
  return bytes;
}

// One row through one kernel, placed at the given misalignments, with guard bytes behind it.
Bytes RunRow(const Family& family, const BlitKernels& kernels, const Bytes& source, const Bytes& dest, int count,
             int alpha, int sourceOffset, int destOffset) {
  constexpr int kGuard = 32;
  Bytes src(sourceOffset + source.size() + kGuard, 0xA5);
  Bytes dst(destOffset + dest.size() + kGuard, 0x5A);
  std::memcpy(&src[sourceOffset], source.data(), source.size());
  std::memcpy(&dst[destOffset], dest.data(), dest.size());
  family.run(kernels, &dst[destOffset], &src[sourceOffset], count, alpha);
  return dst;
}

TEST(BlendFormula, ReferenceMatchesIndependentFormulaForEveryByteAndWeight) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  for (int a = 0; a <= 256; ++a) {
    for (int s = 0; s < 256; ++s) {
      for (int d = 0; d < 256; ++d) {
        ASSERT_EQ(kel::MixChannel(s, d, a), IndependentMix(s, d, a)) << "s " << s << " d " << d << " a " << a;
      }
    }
  }
}

TEST(BlendFormula, ExamplesFromTheFormula) {
  EXPECT_EQ(kel::MixChannel(255, 0, 128), 127);
  EXPECT_EQ(kel::MixChannel(0, 255, 128), 127);
  EXPECT_EQ(kel::MixChannel(0, 10, 100), 6);
  EXPECT_EQ(kel::MixChannel(255, 0, 255), 254);  // why alpha 255 must be a copy
  EXPECT_EQ(kel::FadeAlpha(255, 128), 127);
  EXPECT_EQ(kel::FadeAlpha(200, 100), 78);
}

// Constant alpha, with and without a key, on every path, over all 65536 (s, d) pairs for every
// alpha 1..254.
TEST(PixelKernels, ConstantAlphaExhaustiveOnEveryPath) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  std::vector<const BlitKernels*> paths = SimdPaths();
  paths.push_back(kel::KernelsFor(SimdLevel::Reference));
  const int count = 65536 / 3 + 1;
  Bytes source(static_cast<std::size_t>(count) * 3), dest(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    source[i] = static_cast<std::uint8_t>(i & 0xFF);
    dest[i] = static_cast<std::uint8_t>((i >> 8) & 0xFF);
  }
  for (const BlitKernels* kernels : paths) {
    for (int a = 1; a <= 254; ++a) {
      // Source pixels are runs of consecutive byte values, never the key: the keyed loop must
      // mix every one of them exactly as the unkeyed one does.
      Bytes out = dest, keyed = dest;
      kernels->constAlpha(out.data(), source.data(), count, a);
      kernels->constAlphaKey(keyed.data(), source.data(), count, a, kKey);
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], IndependentMix(source[i], dest[i], a)) << kernels->name << " a " << a << " i " << i;
      }
      ASSERT_EQ(keyed, out) << kernels->name << " keyed, a " << a;
    }
  }
}

// Per-pixel alpha on every path, over all (s, d, alpha): alpha 255 copies, 0 leaves d. Each
// round shifts the alphas by one along the row, so every pixel meets every alpha and each step
// holds sixteen alphas in a row, 0 and 255 among mixed ones.
TEST(PixelKernels, PixelAlphaExhaustiveOnEveryPath) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  std::vector<const BlitKernels*> paths = SimdPaths();
  paths.push_back(kel::KernelsFor(SimdLevel::Reference));
  const int count = 65536;
  Bytes source(count * 4), dest(count * 3);
  for (const BlitKernels* kernels : paths) {
    for (int round = 0; round < 256; ++round) {
      for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
          source[i * 4 + c] = static_cast<std::uint8_t>((i + c * 85) & 0xFF);
          dest[i * 3 + c] = static_cast<std::uint8_t>(((i >> 8) + c * 33) & 0xFF);
        }
        source[i * 4 + 3] = static_cast<std::uint8_t>((round + i) & 0xFF);
      }
      Bytes out = dest;
      kernels->pixelAlpha(out.data(), source.data(), count);
      for (int i = 0; i < count * 3; ++i) {
        const int s = source[i / 3 * 4 + i % 3], alpha = source[i / 3 * 4 + 3];
        const int weight = alpha == 255 ? 256 : alpha;
        ASSERT_EQ(out[i], IndependentMix(s, dest[i], weight)) << kernels->name << " alpha " << alpha << " i " << i;
      }
    }
  }
}

// Per-pixel alpha under a constant alpha on every path, over every (alpha, c) pair, each with
// (s, d) pairs that reach the ends of the byte range: weight floor(alpha * c / 256).
TEST(PixelKernels, FadedAlphaExhaustiveOverBothAlphasOnEveryPath) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  std::vector<const BlitKernels*> paths = SimdPaths();
  paths.push_back(kel::KernelsFor(SimdLevel::Reference));
  const int pairs = 24, count = 256 * pairs;
  Bytes source(count * 4), dest(count * 3);
  for (int i = 0; i < count; ++i) {
    const int pair = i % pairs;
    for (int c = 0; c < 3; ++c) {
      source[i * 4 + c] = static_cast<std::uint8_t>(pair < 8 ? (pair & 1) * 255 : (pair * 37 + c * 91) & 0xFF);
      dest[i * 3 + c] = static_cast<std::uint8_t>(pair < 8 ? (pair & 2) / 2 * 255 : (pair * 53 + c * 17) & 0xFF);
    }
    source[i * 4 + 3] = static_cast<std::uint8_t>(i / pairs);
  }
  for (const BlitKernels* kernels : paths) {
    for (int constant = 0; constant < 255; ++constant) {
      Bytes out = dest;
      kernels->pixelAlphaFade(out.data(), source.data(), count, constant);
      for (int i = 0; i < count * 3; ++i) {
        const int s = source[i / 3 * 4 + i % 3], alpha = source[i / 3 * 4 + 3];
        ASSERT_EQ(out[i], IndependentMix(s, dest[i], alpha * constant / 256))
            << kernels->name << " alpha " << alpha << " constant " << constant << " i " << i;
      }
    }
  }
}

// Random rows of every width 1-130 at several misalignments: SIMD == reference, guards intact.
TEST(PixelKernels, SimdPathsMatchReferenceOnRandomRows) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  const BlitKernels& reference = *kel::KernelsFor(SimdLevel::Reference);
  const int alphas[] = {1, 2, 127, 128, 200, 254};
  for (const BlitKernels* kernels : SimdPaths()) {
    for (const Family& family : Families()) {
      for (int count = 1; count <= 130; ++count) {
        const unsigned seed = static_cast<unsigned>(count * 7919 + family.sourceBytes);
        std::mt19937 rng(seed);
        const Bytes source = count % 2 ? SpriteLikeRow(rng, count, family.sourceBytes)
                                       : RandomBytes(rng, static_cast<std::size_t>(count) * family.sourceBytes);
        const Bytes dest = RandomBytes(rng, static_cast<std::size_t>(count) * 3);
        const int alpha = alphas[count % 6];
        for (int offset = 0; offset < 4; ++offset) {
          // Destination offsets spread over 0..63: wide paths align the destination to 64 bytes
          // first, so every head length is met.
          const int sourceOffset = offset, destOffset = (offset * 21 + count) % 64;
          const Bytes expected = RunRow(family, reference, source, dest, count, alpha, sourceOffset, destOffset);
          const Bytes actual = RunRow(family, *kernels, source, dest, count, alpha, sourceOffset, destOffset);
          ASSERT_EQ(0, std::memcmp(expected.data(), actual.data(), expected.size()))
              << kernels->name << " " << family.name << " width " << count << " offsets " << sourceOffset << "/"
              << destOffset << " alpha " << alpha << " seed " << seed;
          for (std::size_t g = destOffset + dest.size(); g < actual.size(); ++g) ASSERT_EQ(actual[g], 0x5A);
        }
      }
    }
  }
}

#if defined(__unix__)
// Three pages, the first and last inaccessible: a row placed to end where the last begins faults
// on any read or write past its last byte, one placed to start where the middle one begins on any
// before its first.
class FencedBuffer {
 public:
  FencedBuffer() : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* p = mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
    if (base_ != nullptr && (mprotect(base_, page_, PROT_NONE) != 0 || mprotect(base_ + 2 * page_, page_, PROT_NONE) != 0)) {
      Release();
    }
  }
  ~FencedBuffer() { Release(); }
  FencedBuffer(const FencedBuffer&) = delete;
  FencedBuffer& operator=(const FencedBuffer&) = delete;

  bool ok() const { return base_ != nullptr; }
  // Room for `size` bytes ending exactly at the last fence, or starting right after the first.
  std::uint8_t* EndingAtFence(std::size_t size) const { return base_ + 2 * page_ - size; }
  std::uint8_t* StartingAtFence() const { return base_ + page_; }

 private:
  void Release() {
    if (base_ != nullptr) munmap(base_, 3 * page_);
    base_ = nullptr;
  }
  std::size_t page_;
  std::uint8_t* base_ = nullptr;
};

// Rows of every width 1-130 ending right before an inaccessible page, and starting right after
// one, source and destination both: the wide paths' heads, tails and narrow rows read and write
// nothing outside the row (a fault ends the test), and the result still matches the reference.
TEST(PixelKernels, SimdPathsStayInsideRowsAtAPageEdge) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  const BlitKernels& reference = *kel::KernelsFor(SimdLevel::Reference);
  FencedBuffer srcPage, dstPage;
  ASSERT_TRUE(srcPage.ok() && dstPage.ok());
  for (const BlitKernels* kernels : SimdPaths()) {
    for (const Family& family : Families()) {
      for (int count = 1; count <= 130; ++count) {
        std::mt19937 rng(static_cast<unsigned>(count * 131 + family.sourceBytes));
        const Bytes source = SpriteLikeRow(rng, count, family.sourceBytes, 40);
        const Bytes dest = RandomBytes(rng, static_cast<std::size_t>(count) * 3);
        Bytes expected = dest;
        family.run(reference, expected.data(), source.data(), count, 200);
        for (bool atEnd : {true, false}) {
          std::uint8_t* src = atEnd ? srcPage.EndingAtFence(source.size()) : srcPage.StartingAtFence();
          std::uint8_t* dst = atEnd ? dstPage.EndingAtFence(dest.size()) : dstPage.StartingAtFence();
          std::memcpy(src, source.data(), source.size());
          std::memcpy(dst, dest.data(), dest.size());
          family.run(*kernels, dst, src, count, 200);
          ASSERT_EQ(0, std::memcmp(expected.data(), dst, dest.size()))
              << kernels->name << " " << family.name << " width " << count << (atEnd ? " at the end" : " at the start");
        }
      }
    }
  }
}
#endif

// Rows of long runs, wide enough for many whole SIMD steps: SIMD == reference, guards intact.
TEST(PixelKernels, SimdPathsMatchReferenceOnLongRuns) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  const BlitKernels& reference = *kel::KernelsFor(SimdLevel::Reference);
  for (const BlitKernels* kernels : SimdPaths()) {
    for (const Family& family : Families()) {
      for (int count : {32, 33, 63, 64, 65, 97, 200, 257, 640, 1001}) {
        for (int longestRun : {40, 120, 400}) {
          const unsigned seed = static_cast<unsigned>(count * 31 + longestRun + family.sourceBytes);
          std::mt19937 rng(seed);
          const Bytes source = SpriteLikeRow(rng, count, family.sourceBytes, longestRun);
          const Bytes dest = RandomBytes(rng, static_cast<std::size_t>(count) * 3);
          const int alpha = 1 + static_cast<int>(seed % 254);
          for (int offset = 0; offset < 4; ++offset) {
            const int destOffset = (offset * 29 + count + longestRun) % 64;
            const Bytes expected = RunRow(family, reference, source, dest, count, alpha, offset, destOffset);
            const Bytes actual = RunRow(family, *kernels, source, dest, count, alpha, offset, destOffset);
            ASSERT_EQ(expected, actual) << kernels->name << " " << family.name << " width " << count << " runs "
                                        << longestRun << " offset " << offset << " alpha " << alpha;
          }
        }
      }
    }
  }
}

// Rows whose pixels come in runs of one kind: hidden (key colour, alpha 0), shown (alpha 255) or
// mixed (any alpha), the kinds taking turns. Runs as long as a whole SIMD step or longer, and
// rows of one kind throughout, reach the steps that are skipped or copied outright; lengths
// next to the step sizes move the run edges across step boundaries and into the tails.
Bytes UniformRunsRow(std::mt19937& rng, int count, int bytesPerPixel, int runLength) {
  static const int kKinds[] = {0, 1, 2, 1, 0, 2};
  Bytes row = RandomBytes(rng, static_cast<std::size_t>(count) * bytesPerPixel);
  for (int i = 0; i < count; ++i) {
    const int kind = runLength < 0 ? -1 - runLength : kKinds[i / runLength % 6];
    std::uint8_t* p = &row[static_cast<std::size_t>(i) * bytesPerPixel];
    if (kind == 0) p[0] = kKey.blue, p[1] = kKey.green, p[2] = kKey.red;
    if (bytesPerPixel == 4 && kind < 2) p[3] = kind == 0 ? 0 : 255;
  }
  return row;
}

TEST(PixelKernels, SimdPathsMatchReferenceOnUniformRuns) {
  SKIP_WHEN_ACTIVE_PATH_RESTRICTED();
  const BlitKernels& reference = *kel::KernelsFor(SimdLevel::Reference);
  std::vector<int> widths;
  for (int count = 1; count <= 70; ++count) widths.push_back(count);
  for (int count : {96, 131, 200}) widths.push_back(count);
  // Negative: the whole row one kind (-1 hidden, -2 shown, -3 mixed).
  const int runLengths[] = {-1, -2, -3, 3, 15, 16, 17, 31, 32, 33, 48, 64};
  for (const BlitKernels* kernels : SimdPaths()) {
    for (const Family& family : Families()) {
      for (int count : widths) {
        for (int runLength : runLengths) {
          const unsigned seed = static_cast<unsigned>(count * 101 + runLength * 7 + family.sourceBytes);
          std::mt19937 rng(seed);
          const Bytes source = UniformRunsRow(rng, count, family.sourceBytes, runLength);
          const Bytes dest = RandomBytes(rng, static_cast<std::size_t>(count) * 3);
          const int alpha = 1 + static_cast<int>(seed % 254);
          for (int offset = 0; offset < 2; ++offset) {
            const int sourceOffset = offset * 3, destOffset = (offset * 37 + count) % 64;
            const Bytes expected = RunRow(family, reference, source, dest, count, alpha, sourceOffset, destOffset);
            const Bytes actual = RunRow(family, *kernels, source, dest, count, alpha, sourceOffset, destOffset);
            ASSERT_EQ(expected, actual) << kernels->name << " " << family.name << " width " << count << " runs "
                                        << runLength << " offset " << offset << " alpha " << alpha;
          }
        }
      }
    }
  }
}

TEST(PixelKernels, FadedAlphaOfZeroOrOneDrawsNothing) {
  std::mt19937 rng(5);
  const Bytes source = SpriteLikeRow(rng, 100, 4), dest = RandomBytes(rng, 300);
  std::vector<const BlitKernels*> paths = SimdPaths();
  paths.push_back(kel::KernelsFor(SimdLevel::Reference));
  for (const BlitKernels* kernels : paths) {
    for (int alpha : {0, 1}) {
      Bytes out = dest;
      kernels->pixelAlphaFade(out.data(), source.data(), 100, alpha);
      EXPECT_EQ(out, dest) << kernels->name << " alpha " << alpha;
    }
  }
}

// The active path: the reference when forced, else the widest path the CPU has that is no
// wider than the one KELIMAGE_SIMD names.
TEST(PixelKernels, ActivePathFollowsEnvironmentAndCpu) {
  const char* forced = std::getenv("KELIMAGE_REFERENCE");
  const char* capName = std::getenv("KELIMAGE_SIMD");
  SimdLevel cap = SimdLevel::Neon;
  if (capName != nullptr) kel::SimdLevelNamed(capName, &cap);
  std::string expected = "reference";
  if (forced == nullptr || std::string(forced) != "1") {
    for (int path = static_cast<int>(cap); path > 0; --path) {
      if (const BlitKernels* kernels = kel::KernelsFor(static_cast<SimdLevel>(path))) {
        expected = kernels->name;
        break;
      }
    }
  }
  EXPECT_EQ(kel::ActiveKernels().name, expected);
}

#if defined(__aarch64__) && KEL_HAVE_NEON
// NEON is part of every aarch64 processor: a build there without its level would prove only the
// reference loops under the emulator.
TEST(PixelKernels, Aarch64HasTheNeonPath) {
  const BlitKernels* neon = kel::KernelsFor(SimdLevel::Neon);
  ASSERT_NE(neon, nullptr);
  EXPECT_STREQ(neon->name, "neon");
}
#endif

TEST(PixelKernels, PathNamesRoundTrip) {
  for (SimdLevel path : {SimdLevel::Reference, SimdLevel::Sse2, SimdLevel::Ssse3, SimdLevel::Avx2,
                          SimdLevel::Avx512, SimdLevel::Neon}) {
    const BlitKernels* kernels = kel::KernelsFor(path);
    if (kernels == nullptr) continue;
    SimdLevel named = SimdLevel::Reference;
    ASSERT_TRUE(kel::SimdLevelNamed(kernels->name, &named)) << kernels->name;
    EXPECT_EQ(named, path) << kernels->name;
  }
  SimdLevel unchanged = SimdLevel::Avx2;
  EXPECT_FALSE(kel::SimdLevelNamed("avx3", &unchanged));
  EXPECT_FALSE(kel::SimdLevelNamed("", &unchanged));
  EXPECT_EQ(unchanged, SimdLevel::Avx2);
}

}  // namespace
