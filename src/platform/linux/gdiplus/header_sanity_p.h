#pragma once
// Header fields that would make the picture loader buffer or allocate far more than the file
// could ever fill, read from the file's first bytes before any decoder sees it.
#include <string>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace kelplat {

// Ok, or the status the file is refused with:
// - UnknownImageFormat for a BMP whose info header or colour table would end, or whose pixel
//   data would begin, past the end of the file. The loader would grow a buffer to that size
//   (hundreds of megabytes for a hundred bytes), then stop short of it, or hand out a picture
//   whose pixels it never wrote.
// - OutOfMemory for a GIF whose first frame holds more than `largestPixelCount` pixels, whatever
//   its logical screen says: the loader sets aside one byte per frame pixel, with an allocation
//   that ends the process when it fails.
// Any other file, and any file these rules do not reach, is Ok here; its decoder decides.
Gdiplus::Status CheckHeaderSanity(const std::string& path, long long largestPixelCount);

}  // namespace kelplat
