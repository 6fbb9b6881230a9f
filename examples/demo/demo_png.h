#pragma once
// Saves a picture of 24-bit pixels (bytes blue, green, red; rows top-down) as a PNG file.
#include <cstdint>
#include <string>

namespace demo {

bool SavePng(const std::string& path, const std::uint8_t* bgr, int width, int height, int stride);

}  // namespace demo
