// A few header fields, read before the picture loader sees the file, that would make it
// buffer or allocate far more than the file could fill. Each rule mirrors where the loader
// takes the size from, and refuses only files it could not decode as they are: a valid
// picture never meets one.
#include "header_sanity_p.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kelplat {
namespace {

using Gdiplus::Status;

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// BMP: a 14-byte file header (the pixel data's offset at 10), then the info header, whose
// first field is its own size (12 for the OS/2 form, 40 or more for the others), then the
// colour table of pictures of up to 8 bits. The loader collects the info header, then the
// colour table, each in one buffer grown to the size the file states, and then either
// everything up to the pixel data in that buffer too (uncompressed, 16 bits or more) or skips
// ahead to it (up to 8 bits). Where that place lies past the end of the file, the loader
// never gets there: it stops with a premature end, or hands out a picture whose pixels it
// never wrote. Only BI_BITFIELDS pictures ignore the offset: their pixels follow the masks.
constexpr std::uint64_t kBmpFileHeaderBytes = 14;
constexpr std::size_t kBmpFieldsRead = kBmpFileHeaderBytes + 40;
constexpr std::uint32_t kBmpUncompressed = 0;
constexpr std::uint32_t kBmpBitfields = 3;

std::uint64_t BmpColourTableBytes(const std::uint8_t* info, std::uint32_t infoSize, std::uint32_t depth) {
  if (infoSize == 12) return (std::uint64_t{1} << depth) * 3;
  const std::uint32_t used = Le32(info + 32);
  return (used != 0 ? used : std::uint64_t{1} << depth) * 4;
}

Status CheckBmp(const std::uint8_t* head, std::size_t got, std::uint64_t fileSize) {
  if (got < kBmpFileHeaderBytes + 4) return Status::Ok;
  const std::uint8_t* info = head + kBmpFileHeaderBytes;
  const std::uint32_t infoSize = Le32(info);
  const std::uint64_t infoEnd = kBmpFileHeaderBytes + infoSize;
  if (infoEnd > fileSize) return Status::UnknownImageFormat;
  // Other sizes the loader refuses at once; the fields below exist only in these.
  if (infoSize != 12 && infoSize < 40) return Status::Ok;
  if (got < kBmpFileHeaderBytes + (infoSize == 12 ? 12 : 40)) return Status::Ok;  // a short read
  const std::uint32_t depth = Le16(info + (infoSize == 12 ? 10 : 14));
  if (depth <= 8 && infoEnd + BmpColourTableBytes(info, infoSize, depth) > fileSize) return Status::UnknownImageFormat;
  const std::uint32_t compression = infoSize == 12 ? kBmpUncompressed : Le32(info + 16);
  const std::uint32_t dataOffset = Le32(head + 10);
  return compression != kBmpBitfields && dataOffset > fileSize ? Status::UnknownImageFormat : Status::Ok;
}

// GIF: a 13-byte header (the logical screen's size, a flag for the global colour table),
// then blocks: '!' extensions made of sub-blocks, ',' image descriptors, ';' the end; the
// loader skips any other byte. For the picture it hands out, the loader sets aside one byte
// per pixel of the first frame, with an allocation that ends the process when it fails.
// Nothing bounds the frame by the screen; the loader only refuses frames whose 32-bit pixels
// would pass 2 GiB, so 80 bytes can ask for half a gigabyte.
class GifBlocks {
 public:
  explicit GifBlocks(std::FILE* file) : file_(file) {}

  int Next() { return std::getc(file_); }
  bool Read(std::uint8_t* out, std::size_t count) { return std::fread(out, 1, count, file_) == count; }
  void Skip(long count) {
    if (count > 0) std::fseek(file_, count, SEEK_CUR);
  }
  void SkipColourTable(int flags) { Skip(3L << ((flags & 7) + 1)); }

  // The loader takes the first sub-block of a graphic control or application extension
  // whatever its size, even an empty one; then sub-blocks up to an empty one.
  void SkipExtension() {
    const int label = Next();
    if (label == 0xF9 || label == 0xFF) Skip(Next());
    for (int size = Next(); size > 0; size = Next()) Skip(size);
  }

 private:
  std::FILE* file_;
};

Status CheckGifFirstFrame(GifBlocks& blocks, bool globalColours, long long largestPixelCount) {
  std::uint8_t frame[9];
  if (!blocks.Read(frame, sizeof frame)) return Status::Ok;
  const bool localColours = (frame[8] & 0x80) != 0;
  if (!localColours && !globalColours) return Status::Ok;  // the loader refuses it as corrupt
  if (localColours) blocks.SkipColourTable(frame[8]);
  const int codeSize = blocks.Next();
  if (codeSize < 0 || codeSize >= 12) return Status::Ok;   // truncated, or corrupt
  const long long pixels = static_cast<long long>(Le16(frame + 4)) * Le16(frame + 6);
  return pixels > largestPixelCount ? Status::OutOfMemory : Status::Ok;
}

Status CheckGif(std::FILE* file, long long largestPixelCount) {
  std::uint8_t screen[13];
  GifBlocks blocks(file);
  if (!blocks.Read(screen, sizeof screen)) return Status::Ok;
  if (Le16(screen + 6) == 0 || Le16(screen + 8) == 0) return Status::Ok;  // refused as empty
  const bool globalColours = (screen[10] & 0x80) != 0;
  if (globalColours) blocks.SkipColourTable(screen[10]);
  for (int c = blocks.Next(); c != EOF && c != ';'; c = blocks.Next()) {
    if (c == '!') blocks.SkipExtension();
    if (c == ',') return CheckGifFirstFrame(blocks, globalColours, largestPixelCount);
  }
  return Status::Ok;
}

}  // namespace

Status CheckHeaderSanity(const std::string& path, long long largestPixelCount) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Status::Ok;  // the decoder reports what it cannot open
  struct stat info;
  Status status = Status::Ok;
  std::uint8_t head[kBmpFieldsRead];
  const std::size_t got = fstat(fileno(file), &info) == 0 ? std::fread(head, 1, sizeof head, file) : 0;
  if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
    status = CheckBmp(head, got, static_cast<std::uint64_t>(info.st_size));
  } else if (got >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) {
    std::rewind(file);
    status = CheckGif(file, largestPixelCount);
  }
  std::fclose(file);
  return status;
}

}  // namespace kelplat
