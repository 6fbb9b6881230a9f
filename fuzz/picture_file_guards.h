#pragma once
// What the picture-file targets (bitmap, picture) leave out of a run before the decoders see
// the bytes, and the ASan options both need. Both decode through gdk-pixbuf, so the same
// inputs are slow for both and the same reasons hold.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>

namespace kelfuzz {

// A BMP whose info header would end past the end of the file: the library refuses it before
// the decoder sees it, but the size probe below would hand it to the decoder, which first
// grows its header buffer to that size (seconds under ASan for a few hundred megabytes).
inline bool InfoHeaderEndsPastTheFile(const std::uint8_t* file, std::size_t size) {
  if (size < 18 || file[0] != 'B' || file[1] != 'M') return false;
  const std::uint32_t infoSize = file[14] | file[15] << 8 | file[16] << 16 | std::uint32_t{file[17]} << 24;
  return std::uint64_t{14} + infoSize > size;
}

// Under ASan a picture costs about a second per megapixel here (decoding, then each GDI+ draw
// converting the whole picture), and a hundred bytes of GIF can promise tens of megapixels:
// correct, but seconds per input. A file whose header promises more than half a megapixel is
// left out of the corpus, unless it promises more than the library takes at all (64 Mpx, or a
// side over 32767), which the library refuses before decoding: that refusal stays fuzzed and
// costs nothing.
inline bool PromisesALargePicture(const char* path) {
  int width = 0, height = 0;
  if (gdk_pixbuf_get_file_info(path, &width, &height) == nullptr) return false;
  const long long pixels = static_cast<long long>(width) * height;
  const bool refusedUnread = width > 32767 || height > 32767 || pixels > (1LL << 26);
  return pixels > (1LL << 19) && !refusedUnread;
}

// Both checks above on one input's file part: true when the run should be skipped.
inline bool TooSlowToDecode(const std::uint8_t* file, std::size_t size, const char* path) {
  return !InfoHeaderEndsPastTheFile(file, size) && PromisesALargePicture(path);
}

}  // namespace kelfuzz

// The decoders' content sniffing compares every input with hundreds of magic patterns; the
// comparison hooks would spend most of each run there. A header that promises gigabytes (a
// BMP data offset, a PNG size) makes the decoder ask for them with its fallible allocator, and
// under ASan allocating and releasing a gigabyte takes seconds. The largest picture the library
// accepts is 64 Mpx (256 MiB as 32-bit pixels), so refusing allocations above 320 MiB keeps each
// run short and still lets an infallible one in our code fail loudly.
extern "C" const char* __asan_default_options() {
  return "intercept_memcmp=0:intercept_strcmp=0:allocator_may_return_null=1:max_allocation_size_mb=320";
}
