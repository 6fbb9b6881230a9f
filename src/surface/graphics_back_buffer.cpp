// CKelGraphics: sizing the back buffer (the DIB section), its header and the background buffer.
#include <cstdint>
#include <limits>
#include <new>

#include <kelimage/CKelGraphics.h>

namespace {

// Back-buffer geometry: rows of width x 3 bytes rounded up to a multiple of 4. The whole
// buffer must stay below 2 GiB so that every offset y x stride + x x 3 fits an int.
bool BackBufferGeometry(int width, int height, unsigned int* stride) {
  if (width <= 0 || height <= 0) return false;
  const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
  if (rowBytes > std::numeric_limits<std::int32_t>::max() / height) return false;
  *stride = static_cast<unsigned int>(rowBytes);
  return true;
}

void FillHeader(BITMAPINFO* info, int width, int height, unsigned int stride) {
  BITMAPINFOHEADER& h = info->bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = -height;  // negative: rows run top-down
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  h.biSizeImage = stride * static_cast<DWORD>(height);
  h.biXPelsPerMeter = 0;
  h.biYPelsPerMeter = 0;
  h.biClrUsed = 0;
  h.biClrImportant = 0;
}

}  // namespace

void CKelGraphics::ReleaseSized() {
  bitmapInfoOwner.reset();
  bitmapInfo = nullptr;
  backBufferOwner.reset();
  backBuffer = nullptr;
  sectionOwner.reset();
  dibSection = nullptr;
  bits = nullptr;
}

// A zero, negative or oversized request leaves an empty 0 x 0 surface and returns false.
bool CKelGraphics::Init(int newWidth, int newHeight) {
  ReleaseSized();
  bitCount = 24;
  unsigned int newStride = 0;
  if (!BackBufferGeometry(newWidth, newHeight, &newStride)) {
    width = height = 0;
    stride = 0;
    return false;
  }
  width = newWidth;
  height = newHeight;
  stride = newStride;

  bitmapInfoOwner.reset(new (std::nothrow) BITMAPINFO(), [](BITMAPINFO* p) { delete p; });
  if (!bitmapInfoOwner) return false;
  bitmapInfo = bitmapInfoOwner.get();
  FillHeader(bitmapInfo, width, height, stride);

  // Zeroed, so that DrawBack before any SetBackBitmap shows black rather than whatever the
  // allocator left there.
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  backBufferOwner.reset(new unsigned char[bytes](), [](unsigned char* p) { delete[] p; });
  backBuffer = backBufferOwner.get();

  HWND active = GetActiveWindow();
  HDC screen = GetDC(active);
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(screen, bitmapInfo, DIB_RGB_COLORS, &pixels, nullptr, 0);
  ReleaseDC(active, screen);
  if (section != nullptr) {
    sectionOwner.reset(section, [](HBITMAP b) { DeleteObject(b); });
    dibSection = section;
    bits = static_cast<unsigned char*>(pixels);
  }
  return true;
}
