#pragma once
// Test pictures written by the tests themselves: TGA, BMP and PNG files in a scratch folder.
#include <cstdint>
#include <string>
#include <vector>

namespace keltest {

// A fresh folder under the system's temporary directory, removed by RemoveTree.
std::string MakeTempDir(const std::string& tag);
void RemoveTree(const std::string& path);

// Uncompressed 32-bit TGA: pixels given top-down as B, G, R, A bytes; written bottom row first.
void WriteTga32(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgraTopDown);
// 24-bit BMP (bottom-up rows padded to 4 bytes): pixels given top-down as B, G, R bytes.
void WriteBmp24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bgrTopDown);
// PNG through the platform's encoder (gdk-pixbuf; GDI+ on Windows): pixels given top-down as
// R, G, B (and A when hasAlpha) bytes.
void WritePng(const std::string& path, int width, int height, bool hasAlpha, const std::vector<std::uint8_t>& rgbaTopDown);
// JPEG the same way, from R, G, B bytes top-down.
void WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbTopDown);

// Sets an environment variable for this process (overwrite false: only when it is unset).
void SetEnvironment(const char* name, const char* value, bool overwrite);

// The same path as a wide string, for the wide-character loaders.
std::wstring Widen(const std::string& path);

}  // namespace keltest
