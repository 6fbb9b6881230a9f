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

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(flags, point);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(flags, point);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(flags, point);
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_SIZE:
      OnSize(flags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return DefWindowProc(message, wParam, lParam);
  }
}

// Painting validates the window; without it the loop would ask for the paint again.
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnDestroy() {}
LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
