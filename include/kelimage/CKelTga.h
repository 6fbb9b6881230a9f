#pragma once
// CKelTga: a picture read from an uncompressed 32-bit TGA file into a top-down buffer of
// 32-bit pixels, bytes blue, green, red, alpha at increasing addresses. Copies share the buffer,
// which the last copy releases.
#include <cstdint>
#include <memory>
#include <vector>

#include <kelimage/KelExport.h>
#include <kelimage/platform/windef.h>

namespace kel {
struct PictureAccess;
}

/// A picture with per-pixel alpha read from an uncompressed 32-bit TGA file (bottom row first
/// in the file) or, through InitPicture, from any picture file the platform decodes, held top-down as 32-bit pixels, bytes blue, green, red, alpha. Needs no GDI+.
/// Copies share the pixels; the last one releases them. Sprites and buttons only point to it.
class KEL_API CKelTga {
 public:
  /// No picture: 0 x 0, GetBuffer() null.
  CKelTga();
  /// Reads the file at once; see Init() (its result is dropped).
  explicit CKelTga(const char* path);
  /// Shares the other picture's pixels.
  CKelTga(const CKelTga& other);
  /// Releases the pixels if this was their last owner.
  ~CKelTga();
  /// Shares the other picture's pixels; lets go of its own.
  CKelTga& operator=(const CKelTga& other);

  /// Reads the TGA file at `path` (narrow, UTF-8) in place of the current picture. Returns false
  /// when the file cannot be opened (no pixels, the old size kept: test the result, not the
  /// size). A file shorter than its 18-byte header gives 0 x 0; a truncated one keeps what it
  /// holds (see docs/behaviour.md). Sprites that show this picture are drawn anew at the next
  /// redraw, whatever the outcome.
  bool Init(const char* path);
  /// Host extension: reads any picture file the platform decodes (PNG, BMP, GIF, TIFF, ICO,
  /// JPEG...) in place of the current picture, its alpha kept straight, as the TGA reader
  /// would hold the same pixels; an opaque format gives alpha 255 everywhere. The path is
  /// UTF-8. Starts GDI+ for the call itself, so it needs no GdiInit. A file that does not
  /// decode leaves no picture (0 x 0), returns FALSE and says why in the log.
  BOOL InitPicture(const char* path);
  /// The same with a wide path.
  BOOL InitPicture(const wchar_t* path);
  /// The pixels, width x height entries, top row first; owned by this object (and its copies).
  /// Null without a picture. The caller may write them: each call counts as a change of the
  /// picture, so sprites that show this object are drawn anew at the next redraw. Call it again
  /// after writing if a redraw came between the call and the writes.
  std::uint32_t* GetBuffer() {
    ++edits;
    return buffer;
  }
  /// Width in pixels.
  unsigned long GetWidth() { return width; }
  /// Height in pixels.
  unsigned long GetHeight() { return height; }

 private:
  std::uint32_t* buffer;
  std::uint32_t width;
  std::uint32_t height;
  std::shared_ptr<std::vector<std::uint32_t>> storage;  // owns what buffer points to
  // Changes of the picture (Init, assignment, GetBuffer), which a redraw compares with those
  // it drew; it wraps.
  std::uint32_t edits = 0;
  friend struct kel::PictureAccess;
};
