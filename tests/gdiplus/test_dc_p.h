#pragma once
// How the tests get a DC with 24-bit pixels.
#include <cstdint>

#include <kelimage/platform/windef.h>

namespace keltest {
HDC CreateTestDc(int width, int height, std::uint8_t** bits);
void DeleteTestDc(HDC dc);
}  // namespace keltest
