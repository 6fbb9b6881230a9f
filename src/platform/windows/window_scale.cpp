// Scaled and fullscreen windows on Win32: KelSetWindowScale, KelSetFullscreen,
// KelGetDisplayScale. A scaled window keeps its client pixels in a client-sized 24-bit section
// that the host's paint and client DCs draw on (common/cdc.cpp). Letting such a DC go shows
// what changed: GDI's bounds of the drawing since the last time, compared row by row with what
// the window shows, gives bands of changed pixels, and each band is stretched into the window
// with StretchBlt in COLORONCOLOR mode, which at an integer ratio repeats every pixel exactly
// scale x scale times. So a frame costs what it drew in reading and what changed, times the
// scale squared, in writing. The window's own pixels are scale times the client's (the frame
// sized by AdjustWindowRectEx), or its monitor's in fullscreen, where the client stands centred
// on black at the largest integer scale that fits.
#include "windows/window_scale_p.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <kelimage/platform/kelwindow.h>

#include "common/client_scale_p.h"

namespace {

constexpr int kLargestScale = 16;
constexpr int kLargestSide = 16384;  // as on Linux, where the backend's windows end there

// Floor division, so that points left of or above the client map to negative pixels.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The client pixels the host draws on: a top-down 24-bit section in a memory DC that gathers
// the bounds of what is drawn on it.
class ClientPixels {
 public:
  ClientPixels(int width, int height) : width_(width), height_(height), stride_((width * 3 + 3) & ~3) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    section_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    if (section_ == nullptr || dc_ == nullptr) return;
    bits_ = static_cast<BYTE*>(bits);
    previous_ = SelectObject(dc_, section_);
    SetBoundsRect(dc_, nullptr, DCB_ENABLE | DCB_RESET);
  }
  ~ClientPixels() {
    if (dc_ != nullptr) {
      if (previous_ != nullptr) SelectObject(dc_, previous_);
      DeleteDC(dc_);
    }
    if (section_ != nullptr) DeleteObject(section_);
  }
  ClientPixels(const ClientPixels&) = delete;
  ClientPixels& operator=(const ClientPixels&) = delete;

  bool Ready() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  const BYTE* Row(int y) const { return bits_ + static_cast<size_t>(y) * stride_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }

  // What was drawn since the last call, clipped to the pixels; false when nothing was.
  bool TakeBounds(RECT* bounds) {
    GdiFlush();
    const UINT state = GetBoundsRect(dc_, bounds, DCB_RESET);
    if ((state & DCB_SET) == 0) return false;
    bounds->left = std::max<LONG>(bounds->left, 0);
    bounds->top = std::max<LONG>(bounds->top, 0);
    bounds->right = std::min<LONG>(bounds->right, width_);
    bounds->bottom = std::min<LONG>(bounds->bottom, height_);
    return bounds->left < bounds->right && bounds->top < bounds->bottom;
  }

 private:
  int width_, height_, stride_;
  HBITMAP section_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  BYTE* bits_ = nullptr;
};

struct ScaledWindow {
  int width = 0, height = 0;  // the client, in the host's pixels
  int windowedScale = 1;      // the scale KelSetWindowScale asked for
  int scale = 1, offsetX = 0, offsetY = 0;  // how the client is shown now
  bool fullscreen = false;
  bool whole = true;  // the next presentation shows every pixel and paints the margins black
  bool placing = false;  // the window is being sized here: its WM_SIZE keeps the client size
  LONG_PTR style = 0, exStyle = 0;  // the window's, before fullscreen
  WINDOWPLACEMENT placement{};
  std::unique_ptr<ClientPixels> pixels;
  std::vector<BYTE> shown;  // what the window shows, one client pixel each, the section's layout
};

std::map<HWND, std::unique_ptr<ScaledWindow>>& scaledWindows() {
  static auto* instance = new std::map<HWND, std::unique_ptr<ScaledWindow>>();  // lives to the end of the process
  return *instance;
}

ScaledWindow* Find(HWND hWnd) {
  auto it = scaledWindows().find(hWnd);
  return it != scaledWindows().end() ? it->second.get() : nullptr;
}

// New client pixels of the given size, holding the old ones where both reach (or, the first
// time, what the window shows 1 : 1).
bool Resize(HWND hWnd, ScaledWindow* window, int width, int height) {
  auto pixels = std::make_unique<ClientPixels>(width, height);
  if (!pixels->Ready()) return false;
  if (window->pixels != nullptr) {
    BitBlt(pixels->Dc(), 0, 0, width, height, window->pixels->Dc(), 0, 0, SRCCOPY);
  } else if (HDC windowDC = GetDC(hWnd)) {
    BitBlt(pixels->Dc(), 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    ReleaseDC(hWnd, windowDC);
  }
  GdiFlush();
  SetBoundsRect(pixels->Dc(), nullptr, DCB_ENABLE | DCB_RESET);
  window->pixels = std::move(pixels);
  window->width = width;
  window->height = height;
  window->shown.assign(static_cast<size_t>(window->pixels->Stride()) * height, 0);
  window->whole = true;
  return true;
}

void Stretch(HDC windowDC, const ScaledWindow& window, int x, int y, int width, int height) {
  const int s = window.scale;
  StretchBlt(windowDC, window.offsetX + x * s, window.offsetY + y * s, width * s, height * s, window.pixels->Dc(), x,
             y, width, height, SRCCOPY);
}

void Remember(ScaledWindow* window, int x, int y, int width, int height) {
  for (int row = y; row < y + height; ++row) {
    const size_t at = static_cast<size_t>(row) * window->pixels->Stride() + static_cast<size_t>(x) * 3;
    std::memcpy(window->shown.data() + at, window->pixels->Row(row) + x * 3, static_cast<size_t>(width) * 3);
  }
}

// The pixels of a row in [left, right) that differ from what is shown, as a span; false if none.
bool ChangedSpan(const ScaledWindow& window, int y, int left, int right, int* first, int* last) {
  const BYTE* now = window.pixels->Row(y);
  const BYTE* was = window.shown.data() + static_cast<size_t>(y) * window.pixels->Stride();
  int from = left;
  while (from < right && std::memcmp(now + from * 3, was + from * 3, 3) == 0) ++from;
  if (from == right) return false;
  int to = right;
  while (std::memcmp(now + (to - 1) * 3, was + (to - 1) * 3, 3) == 0) --to;
  *first = from;
  *last = to;
  return true;
}

// Consecutive changed rows whose spans meet form one band; a band is stretched and
// remembered when the next row does not continue it.
void PresentChanged(HDC windowDC, ScaledWindow* window, const RECT& bounds) {
  bool open = false;
  int bandTop = 0, bandLeft = 0, bandRight = 0;
  const auto close = [&](int bottom) {
    if (!open) return;
    Stretch(windowDC, *window, bandLeft, bandTop, bandRight - bandLeft, bottom - bandTop);
    Remember(window, bandLeft, bandTop, bandRight - bandLeft, bottom - bandTop);
    open = false;
  };
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    int first = 0, last = 0;
    if (!ChangedSpan(*window, y, bounds.left, bounds.right, &first, &last)) {
      close(y);
      continue;
    }
    if (open && (first > bandRight || last < bandLeft)) close(y);
    if (!open) {
      open = true;
      bandTop = y;
      bandLeft = first;
      bandRight = last;
    }
    bandLeft = std::min(bandLeft, first);
    bandRight = std::max(bandRight, last);
  }
  close(bounds.bottom);
}

// The black around the client's blocks (fullscreen), then every block.
void PresentWhole(HWND hWnd, HDC windowDC, ScaledWindow* window) {
  RECT area{};
  GetClientRect(hWnd, &area);
  const RECT blocks{window->offsetX, window->offsetY, window->offsetX + window->width * window->scale,
                    window->offsetY + window->height * window->scale};
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT margins[4] = {{area.left, area.top, area.right, blocks.top},
                           {area.left, blocks.bottom, area.right, area.bottom},
                           {area.left, blocks.top, blocks.left, blocks.bottom},
                           {blocks.right, blocks.top, area.right, blocks.bottom}};
  for (const RECT& margin : margins) {
    if (margin.left < margin.right && margin.top < margin.bottom) FillRect(windowDC, &margin, black);
  }
  Stretch(windowDC, *window, 0, 0, window->width, window->height);
  Remember(window, 0, 0, window->width, window->height);
  window->whole = false;
}

// The frame that gives the window a client area of `width` x `height` of its own pixels.
SIZE FrameFor(HWND hWnd, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)), GetMenu(hWnd) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_EXSTYLE)));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// Marks the window as being sized here for as long as it lives.
class Placing {
 public:
  explicit Placing(ScaledWindow* window) : window_(window) { window_->placing = true; }
  ~Placing() { window_->placing = false; }
  Placing(const Placing&) = delete;
  Placing& operator=(const Placing&) = delete;

 private:
  ScaledWindow* window_;
};

void SizeForScale(HWND hWnd, ScaledWindow* window, int scale) {
  const Placing placing(window);
  const SIZE frame = FrameFor(hWnd, window->width * scale, window->height * scale);
  SetWindowPos(hWnd, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Back to 1 : 1: the window shows its client pixels as they are and the host draws on it again.
void Unscale(HWND hWnd, ScaledWindow* window) {
  window->scale = 1;
  SizeForScale(hWnd, window, 1);
  const std::unique_ptr<ScaledWindow> gone = std::move(scaledWindows()[hWnd]);
  scaledWindows().erase(hWnd);
  if (HDC windowDC = GetDC(hWnd)) {
    BitBlt(windowDC, 0, 0, gone->width, gone->height, gone->pixels->Dc(), 0, 0, SRCCOPY);
    ReleaseDC(hWnd, windowDC);
  }
}

bool IsClientPointMessage(UINT message) {
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK) || message == WM_MOUSEHOVER;
}

// The mouse reaches a window through its thread's queue: a WH_GETMESSAGE hook turns the point
// into client pixels as any loop takes the message (ours, CWinApp's or the host's own), while
// a mouse message the host sends itself keeps the client point it was given, as on Linux.
LRESULT CALLBACK MapQueuedMouse(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && msg != nullptr && IsClientPointMessage(msg->message)) {
    POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    if (kelplat::ScaledToClient(msg->hwnd, &point)) {
      msg->lParam = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// One hook per thread that has had a scaled window, kept for the life of the process.
void HookQueueOf(HWND hWnd) {
  static std::mutex lock;
  static auto* hooked = new std::set<DWORD>();  // lives to the end of the process
  const DWORD thread = GetWindowThreadProcessId(hWnd, nullptr);
  const std::lock_guard<std::mutex> guard(lock);
  if (hooked->count(thread) != 0) return;
  if (SetWindowsHookExW(WH_GETMESSAGE, &MapQueuedMouse, nullptr, thread) != nullptr) hooked->insert(thread);
}

ScaledWindow* FindOrMake(HWND hWnd) {
  if (ScaledWindow* window = Find(hWnd)) return window;
  HookQueueOf(hWnd);
  RECT client{};
  if (!GetClientRect(hWnd, &client) || client.right <= 0 || client.bottom <= 0) return nullptr;
  auto window = std::make_unique<ScaledWindow>();
  if (!Resize(hWnd, window.get(), client.right, client.bottom)) return nullptr;
  ScaledWindow* made = window.get();
  scaledWindows()[hWnd] = std::move(window);
  return made;
}

void CoverMonitor(HWND hWnd, ScaledWindow* window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& area = monitor.rcMonitor;
  const int width = area.right - area.left, height = area.bottom - area.top;
  window->scale = std::clamp(std::min(width / window->width, height / window->height), 1, kLargestScale);
  window->offsetX = std::max(0, (width - window->width * window->scale) / 2);
  window->offsetY = std::max(0, (height - window->height * window->scale) / 2);
  window->style = GetWindowLongPtrW(hWnd, GWL_STYLE);
  window->exStyle = GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
  window->placement.length = sizeof window->placement;
  GetWindowPlacement(hWnd, &window->placement);
  const Placing placing(window);
  SetWindowLongPtrW(hWnd, GWL_STYLE, (window->style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  SetWindowLongPtrW(hWnd, GWL_EXSTYLE,
                    window->exStyle & ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE |
                                                             WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  SetWindowPos(hWnd, HWND_TOP, area.left, area.top, width, height, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void LeaveMonitor(HWND hWnd, ScaledWindow* window) {
  window->scale = window->windowedScale;
  window->offsetX = window->offsetY = 0;
  const Placing placing(window);
  SetWindowLongPtrW(hWnd, GWL_STYLE, window->style);
  SetWindowLongPtrW(hWnd, GWL_EXSTYLE, window->exStyle);
  SetWindowPlacement(hWnd, &window->placement);
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  SizeForScale(hWnd, window, window->scale);
}

using DpiForWindow = UINT(WINAPI*)(HWND);

UINT WindowDpi(HWND hWnd) {
  static const auto forWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(hWnd)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

namespace kelplat {

HDC ScaledClientDC(HWND hWnd) {
  const ScaledWindow* window = Find(hWnd);
  return window != nullptr ? window->pixels->Dc() : nullptr;
}

void PresentScaled(HWND hWnd, HDC windowDC) {
  ScaledWindow* window = Find(hWnd);
  if (window == nullptr || windowDC == nullptr) return;
  SetStretchBltMode(windowDC, COLORONCOLOR);
  RECT bounds{};
  const bool drawn = window->pixels->TakeBounds(&bounds);
  if (window->whole) {
    PresentWhole(hWnd, windowDC, window);
  } else if (drawn) {
    PresentChanged(windowDC, window, bounds);
  }
}

bool ScaledClientSize(HWND hWnd, SIZE* size) {
  const ScaledWindow* window = Find(hWnd);
  if (window == nullptr) return false;
  *size = SIZE{window->width, window->height};
  return true;
}

bool ScaledToClient(HWND hWnd, POINT* point) {
  const ScaledWindow* window = Find(hWnd);
  if (window == nullptr) return false;
  *point = POINT{FloorDiv(point->x - window->offsetX, window->scale), FloorDiv(point->y - window->offsetY, window->scale)};
  return true;
}

bool ClientToScaled(HWND hWnd, POINT* point) {
  const ScaledWindow* window = Find(hWnd);
  if (window == nullptr) return false;
  *point = POINT{window->offsetX + point->x * window->scale, window->offsetY + point->y * window->scale};
  return true;
}

LPARAM ScaledMessageLParam(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScaledWindow* window = Find(hWnd);
  if (window == nullptr) return lParam;
  if (message != WM_SIZE || wParam == SIZE_MINIMIZED) return lParam;
  // A frame the person resized holds as many whole blocks as fit; fullscreen keeps the client.
  if (!window->fullscreen && !window->placing) {
    const int width = std::max(1, LOWORD(lParam) / window->scale);
    const int height = std::max(1, HIWORD(lParam) / window->scale);
    if (width != window->width || height != window->height) Resize(hWnd, window, width, height);
  }
  window->whole = true;
  return MAKELPARAM(static_cast<WORD>(window->width), static_cast<WORD>(window->height));
}

bool ReadScaledPixels(HWND hWnd, BYTE* bgr, int stride) {
  const ScaledWindow* window = Find(hWnd);
  if (window == nullptr) return false;
  for (int y = 0; y < window->height; ++y) {
    std::memcpy(bgr + static_cast<size_t>(y) * stride,
                window->shown.data() + static_cast<size_t>(y) * window->pixels->Stride(),
                static_cast<size_t>(window->width) * 3);
  }
  return true;
}

void ForgetScaledWindow(HWND hWnd) { scaledWindows().erase(hWnd); }

}  // namespace kelplat

BOOL KelSetWindowScale(HWND hWnd, int scale) {
  if (!kelplat::IsObjectWindowHandle(hWnd) || scale < 1 || scale > kLargestScale) return FALSE;
  ScaledWindow* window = Find(hWnd);
  if (window == nullptr && scale == 1) return TRUE;
  if (window == nullptr && (window = FindOrMake(hWnd)) == nullptr) return FALSE;
  if (window->width * scale > kLargestSide || window->height * scale > kLargestSide) return FALSE;
  window->windowedScale = scale;
  if (window->fullscreen) return TRUE;
  if (scale == 1) {
    Unscale(hWnd, window);
  } else {
    window->scale = scale;
    window->whole = true;
    SizeForScale(hWnd, window, scale);
  }
  InvalidateRect(hWnd, nullptr, FALSE);
  return TRUE;
}

BOOL KelSetFullscreen(HWND hWnd, BOOL fullscreen) {
  if (!kelplat::IsObjectWindowHandle(hWnd)) return FALSE;
  const bool wanted = fullscreen != FALSE;
  ScaledWindow* window = Find(hWnd);
  if (wanted == (window != nullptr && window->fullscreen)) return TRUE;
  if (window == nullptr && (window = FindOrMake(hWnd)) == nullptr) return FALSE;
  window->fullscreen = wanted;
  window->whole = true;
  if (wanted) {
    CoverMonitor(hWnd, window);
  } else {
    LeaveMonitor(hWnd, window);
    if (window->scale == 1) {
      Unscale(hWnd, window);
    }
  }
  InvalidateRect(hWnd, nullptr, FALSE);
  return TRUE;
}

int KelGetDisplayScale(HWND hWnd) {
  if (hWnd == nullptr || !IsWindow(hWnd)) return 100;
  return static_cast<int>((WindowDpi(hWnd) * 100 + 48) / 96);
}
