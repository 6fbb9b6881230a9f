// CWnd: a window object whose WindowProc turns messages into calls of its handlers.
#include <kelimage/platform/afxwin.h>

#include "window/window_table_p.h"

CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  // The derived parts are gone: the window must not call back into this object.
  kelplat::DetachOwner(m_hWnd);
  ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCSTR lpszWindowName, int nWidth, int nHeight) {
  if (m_hWnd != nullptr) return FALSE;
  m_hWnd = kelplat::CreateOwnedWindow(this, lpszWindowName, nWidth, nHeight);
  if (m_hWnd == nullptr) return FALSE;
  SendMessage(WM_CREATE, 0, 0);
  return TRUE;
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

CWnd* CWnd::FromHandle(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  return window != nullptr ? window->owner : nullptr;
}

// The handlers get what the class library's message map gives them: key handlers the
// repeat count (LOWORD) and the flags (HIWORD) of lParam, mouse handlers the MK_* flags and
// the client point, the wheel handlers the screen point.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  const UINT nChar = static_cast<UINT>(wParam), nRepCnt = LOWORD(lParam), nKeyFlags = HIWORD(lParam);
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, point); return 0;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, point); return 0;
    case WM_MBUTTONUP: OnMButtonUp(flags, point); return 0;
    case WM_MBUTTONDBLCLK: OnMButtonDblClk(flags, point); return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_MOUSEHWHEEL: OnMouseHWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_MOUSEHOVER: OnMouseHover(flags, point); return 0;
    case WM_SETCURSOR: return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
    case WM_KEYDOWN: OnKeyDown(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_KEYUP: OnKeyUp(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_SYSKEYUP: OnSysKeyUp(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_CHAR: OnChar(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_SYSCHAR: OnSysChar(nChar, nRepCnt, nKeyFlags); return 0;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_SIZE: OnSize(flags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return DefWindowProc(message, wParam, lParam);
  }
}

// Painting validates the window; without it the loop would ask for the paint again.
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDblClk(UINT, CPoint) {}
void CWnd::OnMButtonDown(UINT, CPoint) {}
void CWnd::OnMButtonUp(UINT, CPoint) {}
void CWnd::OnMButtonDblClk(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnMouseHWheel(UINT, short, CPoint) {}
void CWnd::OnMouseLeave() {}
void CWnd::OnMouseHover(UINT, CPoint) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return DefWindowProc(WM_SETCURSOR, 0, 0) != 0; }
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
void CWnd::OnSysChar(UINT, UINT, UINT) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnTimer(UINT_PTR) {}
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnDestroy() {}
// The default processing this platform layer has: the window's cursor is the arrow.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_SETCURSOR) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
  }
  return 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  return m_hWnd != nullptr ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
  if (lpRect != nullptr) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
  }
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        nFlags);
}
void CWnd::GetWindowRect(RECT* lpRect) const {
  if (lpRect != nullptr && !::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}
void CWnd::ScreenToClient(POINT* lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(POINT* lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
