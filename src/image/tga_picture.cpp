// CKelTga::InitPicture: any picture file the platform decodes, read through GDI+ into the same
// buffer the TGA reader fills. LockBits as 32bppARGB hands out B, G, R, A bytes with straight
// (not premultiplied) alpha, top row first: exactly the TGA reader's layout, so the blits and
// the scene cannot tell the two apart. An opaque format converts with alpha 255.
#include <kelimage/CKelTga.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/keldiag.h>
#include <kelimage/platform/windows.h>

namespace {

// GDI+ started for one load: the platform counts starts, so a host's own start is untouched.
class GdiplusForOneCall {
 public:
  GdiplusForOneCall() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
  }
  ~GdiplusForOneCall() {
    if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusForOneCall(const GdiplusForOneCall&) = delete;
  GdiplusForOneCall& operator=(const GdiplusForOneCall&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

std::string Narrow(const wchar_t* wide) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string narrow(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &narrow[0], bytes, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(bytes - 1));
  return narrow;
}

void LogNotDecoded(const wchar_t* path, const char* why) {
  if (!KelLogEnabled()) return;
  KelLog("picture file '%s' not read into a TGA picture: %s", Narrow(path).c_str(), why);
}

// The decoded pixels as the TGA reader holds them; empty (and logged) when the file does not
// decode or cannot be converted.
std::vector<std::uint32_t> DecodeStraightBgra(const wchar_t* path, std::uint32_t& width, std::uint32_t& height) {
  GdiplusForOneCall gdiplus;
  Gdiplus::Bitmap bitmap(path, FALSE);
  // GetLastStatus hands the status out once, then reads Ok.
  const Gdiplus::Status decoded = bitmap.GetLastStatus();
  if (decoded != Gdiplus::Ok) {
    LogNotDecoded(path, KelStatusText(decoded));
    return {};
  }
  const UINT w = bitmap.GetWidth(), h = bitmap.GetHeight();
  if (w == 0 || h == 0) return {};
  Gdiplus::Rect whole(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  Gdiplus::BitmapData data{};
  const Gdiplus::Status locked = bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data);
  if (locked != Gdiplus::Ok) {
    LogNotDecoded(path, KelStatusText(locked));
    return {};
  }
  std::vector<std::uint32_t> pixels;
  try {
    pixels.resize(static_cast<std::size_t>(w) * h);
  } catch (const std::bad_alloc&) {
    bitmap.UnlockBits(&data);
    LogNotDecoded(path, "OutOfMemory");
    return {};
  }
  const auto* rows = static_cast<const std::uint8_t*>(data.Scan0);
  for (UINT y = 0; y < h; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * w], rows + static_cast<std::ptrdiff_t>(y) * data.Stride,
                static_cast<std::size_t>(w) * 4);
  }
  bitmap.UnlockBits(&data);
  width = w;
  height = h;
  return pixels;
}

}  // namespace

BOOL CKelTga::InitPicture(const wchar_t* path) {
  storage.reset();
  buffer = nullptr;
  width = height = 0;
  if (path == nullptr) {
    KelLog("picture file (null path) not read into a TGA picture: InvalidParameter");
    return FALSE;
  }
  std::vector<std::uint32_t> pixels = DecodeStraightBgra(path, width, height);
  if (pixels.empty()) return FALSE;
  storage = std::make_shared<std::vector<std::uint32_t>>(std::move(pixels));
  buffer = storage->data();
  return TRUE;
}

BOOL CKelTga::InitPicture(const char* path) {
  if (path == nullptr) return InitPicture(static_cast<const wchar_t*>(nullptr));
  const int units = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
  std::wstring wide(units > 0 ? static_cast<std::size_t>(units) : 1, L'\0');
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], units);
  return InitPicture(wide.c_str());
}
