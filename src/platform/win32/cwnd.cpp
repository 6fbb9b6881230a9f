// CWnd on Win32: one registered window class whose procedure finds the CWnd of the window
// (kept in GWLP_USERDATA from WM_NCCREATE on) and hands it the message. The members both
// platforms share are in common/cwnd.cpp.
#include <kelimage/platform/afxwin.h>

#include <cstring>

#include "common/cwnd_dispatch_p.h"
#include "win32/window_count_p.h"

namespace {

const char kWindowClassName[] = "KelImageWindow";

LRESULT CALLBACK ObjectWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* wnd = static_cast<CWnd*>(create->lpCreateParams);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(wnd));
    wnd->m_hWnd = hWnd;
    kelplat::CountWindowCreated();
  }
  auto* wnd = reinterpret_cast<CWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    if (wnd != nullptr) wnd->m_hWnd = nullptr;
    kelplat::CountWindowDestroyed();
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
  }
  if (wnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  return kelplat::DeliverToWindowObject(wnd, message, wParam, lParam);
}

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  // The derived parts are gone: the window must not call back into this object.
  SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
  HWND hWnd = m_hWnd;
  m_hWnd = nullptr;
  ::DestroyWindow(hWnd);
}

BOOL CWnd::Create(LPCSTR lpszWindowName, int nWidth, int nHeight) {
  if (m_hWnd != nullptr) return FALSE;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(instance, kWindowClassName, &windowClass)) {
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &ObjectWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClassName;
    if (RegisterClassA(&windowClass) == 0) return FALSE;
  }
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, nWidth, nHeight};
  AdjustWindowRect(&frame, style, FALSE);
  HWND hWnd = CreateWindowExA(0, kWindowClassName, lpszWindowName != nullptr ? lpszWindowName : "", style,
                              CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, instance, this);
  return hWnd != nullptr ? TRUE : FALSE;
}

// Only our own windows carry a CWnd in GWLP_USERDATA: another class's, or another process's
// window of our class, holds something else there.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr || !IsWindow(hWnd)) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(hWnd, &process);
  if (process != GetCurrentProcessId()) return nullptr;
  char className[sizeof kWindowClassName + 1] = {};
  if (GetClassNameA(hWnd, className, sizeof className) == 0 || std::strcmp(className, kWindowClassName) != 0) {
    return nullptr;
  }
  return reinterpret_cast<CWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::DefWindowProcA(m_hWnd, message, wParam, lParam) : 0;
}
