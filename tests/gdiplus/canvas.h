#pragma once
// A 24-bit canvas that GDI+ can draw on through an HDC, plus helpers to read its pixels.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kelimage/platform/gdiplus.h>

namespace keltest {

// Starts GDI+ once for the process.
void StartGdiplus();

// The fixture of every GDI+ test: GDI+ started.
class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override { StartGdiplus(); }
};

class Canvas {
 public:
  // Pixels set to the fill colour (R, G, B); rows padded to 4 bytes like a DIB section.
  Canvas(int width, int height, std::uint32_t rgb = 0xFFFFFF);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  std::uint8_t* Bits() { return bits_; }
  // 0xRRGGBB of pixel (x, y).
  std::uint32_t At(int x, int y) const;
  void Set(int x, int y, std::uint32_t rgb);
  // Pixels that differ from `rgb`, and their bounding box (empty when none).
  int CountNot(std::uint32_t rgb) const;
  void InkBox(std::uint32_t background, int* x0, int* y0, int* x1, int* y1) const;
  void SavePng(const std::string& path) const;

 private:
  HDC dc_ = nullptr;
  int width_;
  int height_;
  int stride_;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace keltest
