// CWnd on our Linux platform layer: its window lives in the window table, which hands the
// object its messages. The members both platforms share are in common/cwnd.cpp.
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

CWnd* CWnd::FromHandle(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  return window != nullptr ? window->owner : nullptr;
}

// The default processing this platform layer has: the window's cursor is the arrow.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_SETCURSOR) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
  }
  return 0;
}
