// The platform API under random call sequences: DIB sections, memory DCs and a window DC,
// SelectObject, BitBlt, DeleteObject and DeleteDC in any order; GDI+ pictures made, locked,
// written, unlocked, drawn by every DrawImage form and deleted; fills, outlines and lines;
// window sizes, places, points, invalid areas and pixel reads; PNG saving from memory. The
// operands are mostly near the targets' edges and often the int limits. Checked: ASan and UBSan
// (nothing read or written outside a buffer, no overflow), a lock is granted only for a
// rectangle inside its picture, a picture is made only when its bytes fit an INT, and each run
// releases everything it made (LSan).
//
// Sizes that are created stay small (below 64 pixels a side, or refused outright) so that a
// run takes milliseconds; coordinates are free to reach the int limits.
//
// Input: steps of an operation byte and its operands.
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"

namespace {

constexpr int kSlots = 3;
constexpr int kMaxSteps = 48;
constexpr int kWindowWidth = 24, kWindowHeight = 16;

struct Process {
  ULONG_PTR token = 0;
  CWnd window;
  Process() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) kelfuzz::Fail("platform_api", "no GDI+");
    if (!window.Create("platform api fuzz", kWindowWidth, kWindowHeight)) kelfuzz::Fail("platform_api", "no window");
  }
};

// A size to create: mostly -8 .. 40, sometimes a value the platform must refuse at once.
int CreatedSize(kelfuzz::Reader& in) {
  static constexpr int kRefused[] = {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 1 << 30, -(1 << 20)};
  const std::uint8_t b = in.Byte();
  if (b < 240) return static_cast<int>(b % 49) - 8;
  return kRefused[b % 6];
}

bool Inside(int start, int extent, long long length) {
  return start >= 0 && extent > 0 && static_cast<long long>(start) + extent <= length;
}

class Run {
 public:
  explicit Run(Process& p) : hwnd_(p.window.GetSafeHwnd()) {
    MoveWindow(hwnd_, 0, 0, kWindowWidth, kWindowHeight, FALSE);
    windowDc_ = GetDC(hwnd_);
  }
  ~Run() {
    for (int i = 0; i < kSlots; ++i) {
      if (locked_[i]) bitmaps_[i]->UnlockBits(&locks_[i]);
      if (dcs_[i] != nullptr) DeleteDC(dcs_[i]);
    }
    for (HBITMAP s : sections_) {
      if (s != nullptr) DeleteObject(s);
    }
    ReleaseDC(hwnd_, windowDc_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void Step(kelfuzz::Reader& in) {
    switch (in.Byte() % 14) {
      case 0: MakeSection(in); break;
      case 1: DeleteSection(in); break;
      case 2: MakeOrDeleteDc(in); break;
      case 3: Select(in); break;
      case 4: Blit(in); break;
      case 5: MakePicture(in); break;
      case 6: Lock(in); break;
      case 7: Unlock(in); break;
      case 8: DrawPicture(in); break;
      case 9: DrawShapes(in); break;
      case 10: PlaceWindow(in); break;
      case 11: ReadWindow(in); break;
      case 12: SavePng(in); break;
      default: Counts(in); break;
    }
  }

 private:
  HDC AnyDc(kelfuzz::Reader& in) {
    const std::uint8_t b = in.Byte() % (kSlots + 2);
    if (b < kSlots) return dcs_[b];
    return b == kSlots ? windowDc_ : nullptr;
  }

  void MakeSection(kelfuzz::Reader& in) {
    const int slot = in.Byte() % kSlots;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), CreatedSize(in), CreatedSize(in), 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    if (in.Byte() % 8 == 0) info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if ((made != nullptr) != (bits != nullptr)) kelfuzz::Fail("platform_api", "section and bits disagree");
    if (made == nullptr) return;
    BITMAP record{};
    if (GetObject(made, sizeof record, &record) != static_cast<int>(sizeof record)) {
      kelfuzz::Fail("platform_api", "GetObject of a new section");
    }
    // The whole array is the caller's to write.
    std::memset(bits, in.Byte(), static_cast<std::size_t>(record.bmWidthBytes) * record.bmHeight);
    if (sections_[slot] != nullptr) DeleteObject(sections_[slot]);
    sections_[slot] = made;
  }

  void DeleteSection(kelfuzz::Reader& in) {
    const int slot = in.Byte() % kSlots;
    DeleteObject(sections_[slot]);
    sections_[slot] = nullptr;
  }

  void MakeOrDeleteDc(kelfuzz::Reader& in) {
    const int slot = in.Byte() % kSlots;
    if (dcs_[slot] != nullptr) {
      DeleteDC(dcs_[slot]);
      dcs_[slot] = nullptr;
    } else {
      dcs_[slot] = CreateCompatibleDC(in.Byte() & 1 ? windowDc_ : nullptr);
    }
  }

  void Select(kelfuzz::Reader& in) {
    HDC dc = AnyDc(in);
    const std::uint8_t b = in.Byte() % (kSlots + 1);
    HGDIOBJ object = b < kSlots ? sections_[b] : nullptr;
    HGDIOBJ previous = SelectObject(dc, object);
    // Putting back what was there keeps the stock bitmap reachable half of the time.
    if (previous != nullptr && (in.Byte() & 1)) SelectObject(dc, previous);
  }

  void Blit(kelfuzz::Reader& in) {
    HDC dst = AnyDc(in), src = AnyDc(in);
    const kelfuzz::Part p = kelfuzz::ReadPart(in);
    const DWORD rop = p.alpha < 240 ? SRCCOPY : 0x00EE0086;
    BitBlt(dst, p.x, p.y, p.w, p.h, src, p.sx, p.sy, rop);
  }

  void MakePicture(kelfuzz::Reader& in) {
    static constexpr Gdiplus::PixelFormat kFormats[] = {PixelFormat24bppRGB, PixelFormat32bppARGB,
                                                         PixelFormat32bppPARGB, PixelFormat32bppRGB,
                                                         PixelFormat16bppRGB565};
    const int slot = in.Byte() % kSlots;
    if (locked_[slot]) bitmaps_[slot]->UnlockBits(&locks_[slot]);
    locked_[slot] = false;
    const int w = CreatedSize(in), h = CreatedSize(in);
    const Gdiplus::PixelFormat format = kFormats[in.Byte() % 5];
    bitmaps_[slot] = std::make_unique<Gdiplus::Bitmap>(w, h, format);
    const bool made = bitmaps_[slot]->GetLastStatus() == Gdiplus::Ok;
    if (made && (w <= 0 || h <= 0 || static_cast<long long>(w) * h * 4 > INT_MAX)) {
      kelfuzz::Fail("platform_api", "a picture whose bytes overflow was made");
    }
  }

  Gdiplus::Bitmap* AnyPicture(kelfuzz::Reader& in, int* slot) {
    *slot = in.Byte() % kSlots;
    return bitmaps_[*slot].get();
  }

  void Lock(kelfuzz::Reader& in) {
    static constexpr Gdiplus::PixelFormat kFormats[] = {PixelFormat24bppRGB, PixelFormat32bppARGB,
                                                         PixelFormat32bppPARGB, PixelFormatDontCare,
                                                         PixelFormat8bppIndexed};
    int slot = 0;
    Gdiplus::Bitmap* bitmap = AnyPicture(in, &slot);
    const Gdiplus::Rect rect(in.Coord(), in.Coord(), in.Coord(), in.Coord());
    const bool whole = in.Byte() % 4 == 0;
    const UINT flags = 1 + in.Byte() % 3;
    const Gdiplus::PixelFormat format = kFormats[in.Byte() % 5];
    if (bitmap == nullptr) return;
    Gdiplus::BitmapData data;
    const Gdiplus::Status status = bitmap->LockBits(whole ? nullptr : &rect, flags, format, &data);
    if (status != Gdiplus::Ok) return;
    if (locked_[slot]) kelfuzz::Fail("platform_api", "a second lock was granted");
    if (!whole && (!Inside(rect.X, rect.Width, bitmap->GetWidth()) || !Inside(rect.Y, rect.Height, bitmap->GetHeight()))) {
      kelfuzz::Fail("platform_api", "a lock was granted outside the picture");
    }
    // Every byte handed out is read, and written when the lock writes.
    const std::size_t rowBytes = static_cast<std::size_t>(data.Width) * (Gdiplus::GetPixelFormatSize(data.PixelFormat) / 8);
    unsigned sum = 0;
    for (UINT y = 0; y < data.Height; ++y) {
      auto* row = static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
      for (std::size_t i = 0; i < rowBytes; ++i) sum += row[i];
      if (flags & Gdiplus::ImageLockModeWrite) std::memset(row, static_cast<int>(sum), rowBytes);
    }
    locks_[slot] = data;
    locked_[slot] = true;
  }

  void Unlock(kelfuzz::Reader& in) {
    int slot = 0;
    Gdiplus::Bitmap* bitmap = AnyPicture(in, &slot);
    if (bitmap == nullptr) return;
    Gdiplus::BitmapData none;
    bitmap->UnlockBits(locked_[slot] ? &locks_[slot] : &none);
    locked_[slot] = false;
  }

  void DrawPicture(kelfuzz::Reader& in) {
    int slot = 0;
    Gdiplus::Bitmap* bitmap = AnyPicture(in, &slot);
    HDC dc = AnyDc(in);
    const std::uint8_t form = in.Byte() % 6;
    const kelfuzz::Part p = kelfuzz::ReadPart(in);
    if (bitmap == nullptr || dc == nullptr) return;
    Gdiplus::Graphics g(dc);
    Gdiplus::ImageAttributes keyed;
    keyed.SetColorKey(Gdiplus::Color(0, 0, 0, 0), Gdiplus::Color(255, p.alpha, p.alpha, p.alpha));
    const Gdiplus::Rect dest(p.x, p.y, p.w, p.h);
    switch (form) {
      case 0: g.DrawImage(bitmap, p.x, p.y); break;
      case 1: g.DrawImage(bitmap, p.x, p.y, p.w, p.h); break;
      case 2: g.DrawImage(bitmap, dest); break;
      case 3: g.DrawImage(bitmap, dest, p.sx, p.sy, p.w ^ p.sx, p.h ^ p.sy, Gdiplus::UnitPixel, &keyed); break;
      case 4:
        g.DrawImage(bitmap, Gdiplus::RectF(p.x / 4.0f, p.y / 3.0f, p.w / 2.0f, p.h / 5.0f), p.sx / 2.0f, p.sy / 3.0f,
                    p.w / 3.0f, p.h / 2.0f, Gdiplus::UnitPixel, p.alpha & 1 ? &keyed : nullptr);
        break;
      default: g.DrawImage(bitmap, dest, p.sx, p.sy, p.w, p.h, Gdiplus::UnitPixel); break;
    }
  }

  void DrawShapes(kelfuzz::Reader& in) {
    HDC dc = AnyDc(in);
    const std::uint8_t form = in.Byte() % 4;
    const kelfuzz::Part p = kelfuzz::ReadPart(in);
    if (dc == nullptr) return;
    Gdiplus::Graphics g(dc);
    const Gdiplus::Color colour(p.alpha, 10, 200, 30);
    Gdiplus::Pen pen(colour, static_cast<REAL>(p.sx % 8));
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(p.sy & 7));
    Gdiplus::SolidBrush solid(colour);
    Gdiplus::HatchBrush hatch(static_cast<Gdiplus::HatchStyle>(p.alpha % 53), colour, Gdiplus::Color(128, 0, 0, 255));
    switch (form) {
      case 0: g.FillRectangle(&solid, p.x, p.y, p.w, p.h); break;
      case 1: g.FillRectangle(&hatch, p.x, p.y, p.w, p.h); break;
      case 2: g.DrawRectangle(&pen, p.x, p.y, p.w, p.h); break;
      default: g.DrawLine(&pen, p.x, p.y, p.w, p.h); break;
    }
  }

  // Window sizes reach the 16384 clamp on one axis at a time: both at once would make a
  // window of 16384 x 16384, a real size that costs a second.
  void PlaceWindow(kelfuzz::Reader& in) {
    const int x = in.Coord(), y = in.Coord();
    int w = in.Coord(), h = in.Coord();
    if (w > 64 && h > 64) h = h % 64;
    const std::uint8_t form = in.Byte() % 4;
    if (form == 0) MoveWindow(hwnd_, x, y, w, h, in.Byte() & 1);
    if (form == 1) SetWindowPos(hwnd_, nullptr, x, y, w, h, in.Byte() & 3);
    if (form == 2) {
      const RECT area{x, y, w, h};
      InvalidateRect(hwnd_, &area, TRUE);
      KelPumpMessages();
    }
    if (form == 3) {
      POINT point{w, h};
      ClientToScreen(hwnd_, &point);
      ScreenToClient(hwnd_, &point);
      if (point.x != w || point.y != h) kelfuzz::Fail("platform_api", "a point did not come back");
      RECT rect;
      GetWindowRect(hwnd_, &rect);
    }
  }

  void ReadWindow(kelfuzz::Reader& in) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int stride = in.Byte() < 200 ? client.right * 3 + in.Byte() % 8 : in.Coord();
    const long long bytes = static_cast<long long>(stride) * client.bottom;
    // A stride the platform must refuse, or one whose rows the buffer holds.
    if (stride >= client.right * 3 && (bytes <= 0 || bytes > (1 << 22))) return;
    std::vector<BYTE> pixels(stride >= client.right * 3 ? static_cast<std::size_t>(bytes) : 1);
    const BOOL read = KelReadWindowPixels(hwnd_, pixels.data(), stride);
    if (read && stride < client.right * 3) kelfuzz::Fail("platform_api", "a short stride was taken");
  }

  void SavePng(kelfuzz::Reader& in) {
    const int w = in.Coord(), h = in.Coord(), stride = in.Coord();
    const long long rowBytes = static_cast<long long>(w) * 3;
    const bool refused = w <= 0 || h <= 0 || stride == INT_MIN || (stride < 0 ? -static_cast<long long>(stride) : stride) < rowBytes;
    const long long magnitude = stride < 0 ? -static_cast<long long>(stride) : stride;
    const long long span = refused ? 1 : magnitude * (h - 1) + rowBytes;
    if (!refused && span > 4096) return;  // no buffer this small holds those rows
    std::vector<BYTE> pixels(static_cast<std::size_t>(span), 0x5A);
    const BYTE* first = stride < 0 && !refused ? pixels.data() + magnitude * (h - 1) : pixels.data();
    const BOOL saved = KelSaveBgrPng("/dev/null", first, w, h, stride);
    if (saved && refused) kelfuzz::Fail("platform_api", "a refused size was saved");
  }

  void Counts(kelfuzz::Reader& in) {
    const int c = in.Coord();
    DIBSECTION record;
    const int slot = in.Byte() % kSlots;
    if (sections_[slot] != nullptr && (c < 0 || c >= static_cast<int>(sizeof record))) {
      GetObject(sections_[slot], c, c < 0 ? nullptr : &record);
    }
    char text[8];
    GetWindowTextA(hwnd_, text, c < 0 || c > 8 ? c % 9 : c);
  }

  HWND hwnd_ = nullptr;
  HDC windowDc_ = nullptr;
  HBITMAP sections_[kSlots] = {};
  HDC dcs_[kSlots] = {};
  std::unique_ptr<Gdiplus::Bitmap> bitmaps_[kSlots];
  Gdiplus::BitmapData locks_[kSlots] = {};
  bool locked_[kSlots] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Process* process = new Process();  // lives as long as the process
  kelfuzz::Reader in(data, size);
  Run run(*process);
  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) run.Step(in);
  return 0;
}
