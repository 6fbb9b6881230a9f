// The rectangle tables, one per instruction-set level, layered as the row tables are
// (kernel_tables.cpp). A level's slot is, in this order: the level's own rectangle kernel; the
// rectangle kernel of the level below, where both levels have the same row kernel; the level's
// row kernel run on every row. So a new row kernel reaches the blits without an edit here, and
// a rectangle kernel serves every level above it until one of them brings a better row.
#include <array>

#include "image/pixel_rects_simd_p.h"

namespace kel {
namespace {

// The row table of level L, looked up on the first blit that needs it; only tables of levels
// the CPU runs are handed out, so L runs here.
template <SimdLevel L>
const BlitKernels& RowsOf() {
  static const BlitKernels& rows = *KernelsFor(L);
  return rows;
}

// Slot `Row` of level L's row table run on every row: the rectangle form of a slot the level
// has no rectangle kernel for. Args are the slot's further arguments, which fix its signature.
template <SimdLevel L, auto Row, typename... Args>
void ByRowsOf(const RectPixels& rect, Args... args) {
  EachRowThrough(rect, RowsOf<L>().*Row, args...);
}

template <SimdLevel L>
RectKernels ByRows() {
  return {SimdLevelName(L),
          ByRowsOf<L, &BlitKernels::copy>,
          ByRowsOf<L, &BlitKernels::colorKey, ColorKey>,
          ByRowsOf<L, &BlitKernels::constAlpha, int>,
          ByRowsOf<L, &BlitKernels::constAlphaKey, int, ColorKey>,
          ByRowsOf<L, &BlitKernels::pixelAlpha>,
          ByRowsOf<L, &BlitKernels::pixelAlphaFade, int>};
}

// Indexed by level.
constexpr std::array<RectKernels (*)(), kSimdLevels> kByRows = {
    ByRows<SimdLevel::Reference>, ByRows<SimdLevel::Sse2>,   ByRows<SimdLevel::Ssse3>,
    ByRows<SimdLevel::Avx2>,      ByRows<SimdLevel::Avx512>, ByRows<SimdLevel::Neon>};

// The rectangle kernels a level has of its own.
void UseOwnKernels(SimdLevel level, RectKernels& k) {
#if KEL_HAVE_X86_SIMD
  if (level == SimdLevel::Avx512) {
    k.colorKey = ColorKeyRectAvx512;
    k.constAlpha = ConstAlphaRectAvx512;
    k.constAlphaKey = ConstAlphaKeyRectAvx512;
    k.pixelAlpha = PixelAlphaRectAvx512;
    k.pixelAlphaFade = PixelAlphaFadeRectAvx512;
  }
#endif
  (void)level, (void)k;
}

// One slot taken from the level below when the two levels run the same row kernel there.
template <typename RowFn, typename RectFn>
void KeepBelow(RowFn BlitKernels::*row, RectFn RectKernels::*rect, const BlitKernels& rows,
               const BlitKernels& rowsBelow, const RectKernels& below, RectKernels& table) {
  if (rows.*row == rowsBelow.*row) table.*rect = below.*rect;
}

using Tables = std::array<RectKernels, kSimdLevels>;

// Levels in the order of SimdLevel, each after the level it builds on; a level the CPU does not
// run keeps an empty table, never handed out.
Tables BuildTables() {
  Tables tables{};
  for (int i = 0; i < kSimdLevels; ++i) {
    const SimdLevel level = static_cast<SimdLevel>(i);
    const BlitKernels* rows = KernelsFor(level);
    if (rows == nullptr) continue;
    RectKernels table = kByRows[i]();
    if (level != SimdLevel::Reference) {
      const SimdLevel belowLevel = LevelBelow(level);
      const BlitKernels& rowsBelow = *KernelsFor(belowLevel);
      const RectKernels& below = tables[static_cast<int>(belowLevel)];
      KeepBelow(&BlitKernels::copy, &RectKernels::copy, *rows, rowsBelow, below, table);
      KeepBelow(&BlitKernels::colorKey, &RectKernels::colorKey, *rows, rowsBelow, below, table);
      KeepBelow(&BlitKernels::constAlpha, &RectKernels::constAlpha, *rows, rowsBelow, below, table);
      KeepBelow(&BlitKernels::constAlphaKey, &RectKernels::constAlphaKey, *rows, rowsBelow, below, table);
      KeepBelow(&BlitKernels::pixelAlpha, &RectKernels::pixelAlpha, *rows, rowsBelow, below, table);
      KeepBelow(&BlitKernels::pixelAlphaFade, &RectKernels::pixelAlphaFade, *rows, rowsBelow, below, table);
    }
    UseOwnKernels(level, table);
    tables[i] = table;
  }
  return tables;
}

const Tables& AllTables() {
  static const Tables tables = BuildTables();
  return tables;
}

}  // namespace

const RectKernels* RectKernelsFor(SimdLevel level) {
  return KernelsFor(level) != nullptr ? &AllTables()[static_cast<int>(level)] : nullptr;
}

const RectKernels& ActiveRectKernels() {
  static const RectKernels& chosen = *RectKernelsFor(TheRuntime().level);
  return chosen;
}

}  // namespace kel
