#pragma once
// Shared pieces of the fuzz targets: reading operands from the input, and a file that holds
// bytes for the loaders, which only take paths.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelfuzz {

// A fatal GLib error (an allocation GLib could not make, a failed check) ends the process with
// a breakpoint trap, which libFuzzer does not catch: the run would stop without keeping the
// input. Turned into an abort, it is reported and kept like any crash.
inline const bool kTrapsAbort = [] {
  signal(SIGTRAP, [](int) { abort(); });
  return true;
}();

[[noreturn]] inline void Fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

// Reads the input from the front; past its end every byte is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Int() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= std::uint32_t{Byte()} << (8 * k);
    return static_cast<int>(v);
  }
  // A coordinate or extent: mostly small values around the surface, sometimes the int limits
  // and their neighbours, sometimes any int.
  int Coord() {
    static constexpr int kEdges[] = {INT_MIN, INT_MIN + 1, INT_MIN / 2, -65536, -65535, 65535,
                                     65536,   INT_MAX / 2, INT_MAX - 1, INT_MAX};
    const std::uint8_t b = Byte();
    if (b < 240) return static_cast<int>(b) - 120;
    if (b < 250) return kEdges[b - 240];
    return Int();
  }
  // The rest of the input.
  const std::uint8_t* Rest(std::size_t* size) const {
    *size = pos_ < size_ ? size_ - pos_ : 0;
    return data_ + (pos_ < size_ ? pos_ : size_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The operands of one blit, read in a fixed order: destination, source, size, alpha.
struct Part {
  int x, y, sx, sy, w, h;
  unsigned char alpha;
};

inline Part ReadPart(Reader& in) {
  Part p;
  p.x = in.Coord();
  p.y = in.Coord();
  p.sx = in.Coord();
  p.sy = in.Coord();
  p.w = in.Coord();
  p.h = in.Coord();
  p.alpha = in.Byte();
  return p;
}

// An anonymous in-memory file reached through /proc/self/fd: every open of the path starts
// at offset 0 and sees the bytes last written.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("kelfuzz", 0)) {
    if (fd_ < 0) Fail("fuzz", "memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
    wpath_.assign(path_.begin(), path_.end());
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  void Write(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) Fail("fuzz", "ftruncate failed");
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) Fail("fuzz", "pwrite failed");
      done += static_cast<std::size_t>(n);
    }
  }
  const char* Path() const { return path_.c_str(); }
  const wchar_t* WidePath() const { return wpath_.c_str(); }

 private:
  int fd_;
  std::string path_;
  std::wstring wpath_;
};

}  // namespace kelfuzz
