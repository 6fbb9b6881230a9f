// PNG and JPEG test pictures through the platform's own GDI+ encoders, and the environment
// through _putenv_s.
#include <kelimage/platform/gdiplus.h>

#include <cstdlib>
#include <cwchar>
#include <stdexcept>

#include "support/image_files.h"

namespace keltest {
namespace {

bool FindEncoder(const wchar_t* mimeType, CLSID* clsid) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<std::uint8_t> buffer(bytes);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(encoders[i].MimeType, mimeType) == 0) {
      *clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}

// GDI+ is started for the length of the write (starts nest), whatever the test has done.
void SavePicture(const std::string& path, const wchar_t* mimeType, int width, int height, bool hasAlpha,
                 const std::vector<std::uint8_t>& topDown) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) throw std::runtime_error("GDI+ start failed");
  Gdiplus::Status status = Gdiplus::GenericError;
  {
    const int channels = hasAlpha ? 4 : 3;
    Gdiplus::Bitmap picture(width, height, hasAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData data;
    CLSID encoder;
    if (picture.LockBits(&whole, Gdiplus::ImageLockModeWrite, picture.GetPixelFormat(), &data) == Gdiplus::Ok) {
      for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < width; ++x) {
          const std::uint8_t* from = &topDown[static_cast<std::size_t>((y * width + x) * channels)];
          row[x * channels + 0] = from[2];
          row[x * channels + 1] = from[1];
          row[x * channels + 2] = from[0];
          if (hasAlpha) row[x * channels + 3] = from[3];
        }
      }
      picture.UnlockBits(&data);
      if (FindEncoder(mimeType, &encoder)) status = picture.Save(Widen(path).c_str(), &encoder, nullptr);
    }
  }
  Gdiplus::GdiplusShutdown(token);
  if (status != Gdiplus::Ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WritePng(const std::string& path, int width, int height, bool hasAlpha, const std::vector<std::uint8_t>& rgbaTopDown) {
  SavePicture(path, L"image/png", width, height, hasAlpha, rgbaTopDown);
}

void WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbTopDown) {
  SavePicture(path, L"image/jpeg", width, height, false, rgbTopDown);
}

void SetEnvironment(const char* name, const char* value, bool overwrite) {
  if (overwrite || std::getenv(name) == nullptr) _putenv_s(name, value);
}

}  // namespace keltest
