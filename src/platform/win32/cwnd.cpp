// CWnd on Win32: one registered window class whose procedure finds the CWnd of the window
// (kept in GWLP_USERDATA from WM_NCCREATE on) and hands it the message through WindowProc.
#include <kelimage/platform/afxwin.h>

#include "win32/window_count_p.h"

namespace {

const char kWindowClassName[] = "KelImageWindow";

}  // namespace

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
  // Handlers that do not take their message pass it on through Default(); a nested message
  // (a SendMessage from a handler) must not overwrite the outer one for good.
  const CurrentMessage outer = wnd->current_;
  wnd->current_ = CurrentMessage{message, wParam, lParam};
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  wnd->current_ = outer;
  return result;
}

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
    windowClass.lpfnWndProc = &CWnd::StaticWindowProc;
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

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

void CWnd::GetClientRect(RECT* lpRect) const {
  if (lpRect != nullptr && !::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  const UINT key = static_cast<UINT>(wParam);
  const UINT repeat = LOWORD(lParam);
  const UINT keyFlags = HIWORD(lParam);
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); return 0;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, point); return 0;
    case WM_MBUTTONUP: OnMButtonUp(flags, point); return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point) ? 0 : Default();
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_KEYDOWN: OnKeyDown(key, repeat, keyFlags); return 0;
    case WM_KEYUP: OnKeyUp(key, repeat, keyFlags); return 0;
    case WM_CHAR: OnChar(key, repeat, keyFlags); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(key, repeat, keyFlags); return 0;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); return 0;
    case WM_COMMAND: return OnCommand(wParam, lParam) ? 0 : Default();
    case WM_SIZE: OnSize(flags, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return DefWindowProc(message, wParam, lParam);
  }
}

// Painting validates the window; without it the platform would ask for the paint again.
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
// Alt+F4 and the system menu keys live in the default handling.
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnDestroy() { Default(); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::DefWindowProcA(m_hWnd, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }
