// CFrameWnd: a main window in one call. The same on both platforms.
#include <kelimage/platform/afxwin.h>

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR, DWORD dwExStyle, void*) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, nullptr);
}

// The class library's frames live on the heap and go with their window.
void CFrameWnd::PostNcDestroy() { delete this; }
