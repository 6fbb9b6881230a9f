/*
 * These are the value types and enumerations that every GDI+ class here uses. Pixel formats are
 * plain integers that pack a format's flags, its bits per pixel and an index into one value, which
 * GetPixelFormatSize unpacks. Color packs four 8-bit channels into one ARGB word. Point, Rect and
 * their float forms are bare public fields with no checks. GdiplusBase gives every object class a
 * malloc-based operator new that cannot throw.
 */
#pragma once
// GDI+ value types and enumerations, with the platform's names and values.
#include <kelimage/platform/PlatformExport.h>
#include <kelimage/platform/windef.h>

#include <cstdlib>

// As in the platform's headers, the pixel formats and LANG_NEUTRAL are global macros, not
// names in Gdiplus: "Gdiplus::PixelFormat24bppRGB" must not compile here either.
typedef WORD LANGID;
#define LANG_NEUTRAL 0x00
// These flag bits sit above bit 15 and are ORed into the format values below, clear of the
// bits-per-pixel byte.
#define PixelFormatIndexed (0x00010000)
#define PixelFormatGDI (0x00020000)
#define PixelFormatAlpha (0x00040000)
#define PixelFormatPAlpha (0x00080000)
#define PixelFormatExtended (0x00100000)
#define PixelFormatCanonical (0x00200000)
// Both are zero, so GetPixelFormatSize of either gives 0 bits.
#define PixelFormatUndefined (0)
#define PixelFormatDontCare (0)
// For example, 0x00030101 is Indexed | GDI, with 0x01 bits per pixel in bits 8-15 and index 0x01
// in the low byte.
#define PixelFormat1bppIndexed (0x00030101)
#define PixelFormat4bppIndexed (0x00030402)
#define PixelFormat8bppIndexed (0x00030803)
#define PixelFormat16bppGrayScale (0x00101004)
#define PixelFormat16bppRGB555 (0x00021005)
#define PixelFormat16bppRGB565 (0x00021006)
#define PixelFormat16bppARGB1555 (0x00061007)
#define PixelFormat24bppRGB (0x00021808)
#define PixelFormat32bppRGB (0x00022009)
// For example, 0x0026200A is Canonical | Alpha | GDI, with 0x20 = 32 bits per pixel and index
// 0x0A.
#define PixelFormat32bppARGB (0x0026200A)
#define PixelFormat32bppPARGB (0x000E200B)
#define PixelFormat48bppRGB (0x0010300C)
#define PixelFormat64bppARGB (0x0034400D)
#define PixelFormat64bppPARGB (0x001C400E)

namespace Gdiplus {

// Ok is zero, so a result compared against Ok, or tested as zero, tells success from every
// failure.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
  ProfileNotFound = 21
};

enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6
};

enum DashStyle {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
  DashStyleCustom = 5
};

enum HatchStyle {
  HatchStyleHorizontal = 0,
  HatchStyleVertical = 1,
  HatchStyleForwardDiagonal = 2,
  HatchStyleBackwardDiagonal = 3,
  HatchStyleCross = 4,
  HatchStyleDiagonalCross = 5,
  HatchStyle05Percent = 6,
  HatchStyle10Percent = 7,
  HatchStyle20Percent = 8,
  HatchStyle25Percent = 9,
  HatchStyle30Percent = 10,
  HatchStyle40Percent = 11,
  HatchStyle50Percent = 12,
  HatchStyle60Percent = 13,
  HatchStyle70Percent = 14,
  HatchStyle75Percent = 15,
  HatchStyle80Percent = 16,
  HatchStyle90Percent = 17,
  HatchStyleLightDownwardDiagonal = 18,
  HatchStyleLightUpwardDiagonal = 19,
  HatchStyleDarkDownwardDiagonal = 20,
  HatchStyleDarkUpwardDiagonal = 21,
  HatchStyleWideDownwardDiagonal = 22,
  HatchStyleWideUpwardDiagonal = 23,
  HatchStyleLightVertical = 24,
  HatchStyleLightHorizontal = 25,
  HatchStyleNarrowVertical = 26,
  HatchStyleNarrowHorizontal = 27,
  HatchStyleDarkVertical = 28,
  HatchStyleDarkHorizontal = 29,
  HatchStyleDashedDownwardDiagonal = 30,
  HatchStyleDashedUpwardDiagonal = 31,
  HatchStyleDashedHorizontal = 32,
  HatchStyleDashedVertical = 33,
  HatchStyleSmallConfetti = 34,
  HatchStyleLargeConfetti = 35,
  HatchStyleZigZag = 36,
  HatchStyleWave = 37,
  HatchStyleDiagonalBrick = 38,
  HatchStyleHorizontalBrick = 39,
  HatchStyleWeave = 40,
  HatchStylePlaid = 41,
  HatchStyleDivot = 42,
  HatchStyleDottedGrid = 43,
  HatchStyleDottedDiamond = 44,
  HatchStyleShingle = 45,
  HatchStyleTrellis = 46,
  HatchStyleSphere = 47,
  HatchStyleSmallGrid = 48,
  HatchStyleSmallCheckerBoard = 49,
  HatchStyleLargeCheckerBoard = 50,
  HatchStyleOutlinedDiamond = 51,
  HatchStyleSolidDiamond = 52,
  HatchStyleTotal = 53,
  // These three are aliases, not new styles: LargeGrid equals Cross (4) and Max is 52,
  // SolidDiamond. Total (53) counts the styles and is not one itself.
  HatchStyleLargeGrid = HatchStyleCross,
  HatchStyleMin = HatchStyleHorizontal,
  HatchStyleMax = HatchStyleTotal - 1
};

// These are bit flags that combine with OR into Font's INT style. BoldItalic is just Bold | Italic
// (3), and Underline or Strikeout can be added to any of them.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8
};

enum StringAlignment {
  StringAlignmentNear = 0,
  StringAlignmentCenter = 1,
  StringAlignmentFar = 2
};

// Each flag is a single bit, combined with OR into StringFormat's INT flags. The gaps in the
// values are bits that no flag here names.
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x00000001,
  StringFormatFlagsDirectionVertical = 0x00000002,
  StringFormatFlagsNoFitBlackBox = 0x00000004,
  StringFormatFlagsDisplayFormatControl = 0x00000020,
  StringFormatFlagsNoFontFallback = 0x00000400,
  StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
  StringFormatFlagsNoWrap = 0x00001000,
  StringFormatFlagsLineLimit = 0x00002000,
  StringFormatFlagsNoClip = 0x00004000
};

enum CombineMode {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5
};

// What Graphics::Save returns and Graphics::Restore takes back.
typedef UINT GraphicsState;

// These are bit flags: Read | Write gives 3 for a lock that does both.
enum ImageLockMode {
  ImageLockModeRead = 0x0001,
  ImageLockModeWrite = 0x0002,
  ImageLockModeUserInputBuf = 0x0004
};

enum ColorAdjustType {
  ColorAdjustTypeDefault = 0,
  ColorAdjustTypeBitmap = 1,
  ColorAdjustTypeBrush = 2,
  ColorAdjustTypePen = 3,
  ColorAdjustTypeText = 4,
  // Count equals the number of types above it (Default to Text). Any comes after it.
  ColorAdjustTypeCount = 5,
  ColorAdjustTypeAny = 6
};

// PixelFormat is an INT, so the global macros above assign to it without a cast.
typedef INT PixelFormat;

// Bits per pixel of a format: bits 8-15 of its value.
constexpr UINT GetPixelFormatSize(PixelFormat format) { return (static_cast<UINT>(format) >> 8) & 0xFF; }

// The layout is 0xAARRGGBB, matching the shifts in Color.
typedef DWORD ARGB;

class Color {
 public:
  // Transparent is white with zero alpha.
  enum : ARGB { Black = 0xFF000000u, White = 0xFFFFFFFFu, Transparent = 0x00FFFFFFu };
  enum { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };

  Color() : Argb(Black) {}
  // The three-channel form always makes the colour opaque, with alpha 255.
  Color(BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(a, r, g, b)) {}
  // Being implicit, a raw ARGB or an enum value such as Color::White passes where a Color is
  // expected.
  Color(ARGB argb) : Argb(argb) {}  // NOLINT: implicit, as on the platform

  // The shift moves the channel down, and the cast to BYTE keeps its low 8 bits. For 0xFF336699,
  // GetR shifts to 0xFF33 and yields 0x33.
  BYTE GetA() const { return static_cast<BYTE>(Argb >> AlphaShift); }
  BYTE GetR() const { return static_cast<BYTE>(Argb >> RedShift); }
  BYTE GetG() const { return static_cast<BYTE>(Argb >> GreenShift); }
  BYTE GetB() const { return static_cast<BYTE>(Argb >> BlueShift); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return Argb; }
  void SetValue(ARGB argb) { Argb = argb; }

  // For example, MakeARGB(255, 0x33, 0x66, 0x99) gives 0xFF336699, and the getters above take it
  // back apart.
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) |
           (static_cast<ARGB>(g) << GreenShift) | (static_cast<ARGB>(b) << BlueShift);
  }

 protected:
  ARGB Argb;
};

class Point {
 public:
  Point() : X(0), Y(0) {}
  Point(INT x, INT y) : X(x), Y(y) {}
  INT X;
  INT Y;
};

class PointF {
 public:
  PointF() : X(0), Y(0) {}
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X;
  REAL Y;
};

class SizeF {
 public:
  SizeF() : Width(0), Height(0) {}
  SizeF(REAL width, REAL height) : Width(width), Height(height) {}
  REAL Width;
  REAL Height;
};

// The integer rectangle: four public fields, nothing else that the library relies on.
class Rect {
 public:
  // Nothing is normalised here: a negative Width or Height is kept as given, and users such as
  // SetClip decide what it means.
  Rect() : X(0), Y(0), Width(0), Height(0) {}
  Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
  INT X;
  INT Y;
  INT Width;
  INT Height;
};

class RectF {
 public:
  RectF() : X(0), Y(0), Width(0), Height(0) {}
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
  REAL X;
  REAL Y;
  REAL Width;
  REAL Height;
};

// Bitmap::LockBits fills this and UnlockBits takes it back. Scan0 is the first row and Stride the
// bytes from one row to the next.
class BitmapData {
 public:
  UINT Width = 0;
  UINT Height = 0;
  INT Stride = 0;
  // The field is named PixelFormat, which hides the type inside the class, so its type has to be
  // spelled with Gdiplus::.
  Gdiplus::PixelFormat PixelFormat = PixelFormatUndefined;
  void* Scan0 = nullptr;
  UINT_PTR Reserved = 0;
};

// The base of every GDI+ object class, as on the platform: its own operator new gives null
// when memory runs out (the object is then not made), and it hides the global forms, so
// "new (std::nothrow) Gdiplus::Pen(...)" does not compile here either. Plain new is the way.
class GdiplusBase {
 public:
  // These functions are noexcept and return malloc's result. On a null result the new-expression
  // yields null without running the constructor, so a caller must check the pointer.
  static void* operator new(std::size_t size) noexcept { return std::malloc(size); }
  static void* operator new[](std::size_t size) noexcept { return std::malloc(size); }
  // Delete uses free so that it matches the malloc in new. Memory from other allocators must not
  // reach it.
  static void operator delete(void* p) noexcept { std::free(p); }
  static void operator delete[](void* p) noexcept { std::free(p); }
};

}  // namespace Gdiplus
