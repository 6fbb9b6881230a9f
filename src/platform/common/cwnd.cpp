// CWnd, the part both platforms share: WindowProc turns messages into calls of the handlers,
// the handlers left alone pass their message on, and the members are the platform's window
// calls on m_hWnd. Making, destroying and finding windows, and DefWindowProc, are per platform
// (linux/window/cwnd.cpp on Linux, windows/cwnd.cpp on Windows).
#include <climits>

#include <kelimage/platform/afxwin.h>

#include "common/client_scale_p.h"
#include "common/cwnd_dispatch_p.h"

namespace {

struct DispatchedMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The message being handled on this thread, for Default(). Kept here rather than in the object:
// a handler may delete its window object, and nothing may touch it after that.
thread_local DispatchedMessage currentMessage;

// A message sent from inside a handler is nested: the outer one comes back when it is done.
class MessageScope {
 public:
  MessageScope(UINT message, WPARAM wParam, LPARAM lParam) : outer_(currentMessage) {
    currentMessage = DispatchedMessage{message, wParam, lParam};
  }
  ~MessageScope() { currentMessage = outer_; }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;

 private:
  DispatchedMessage outer_;
};

}  // namespace

namespace kelplat {

LRESULT DeliverToWindowObject(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MessageScope scope(message, wParam, lParam);
  return wnd->WindowProc(message, wParam, lParam);
}

}  // namespace kelplat

LRESULT CWnd::Default() {
  return DefWindowProc(currentMessage.message, currentMessage.wParam, currentMessage.lParam);
}

// Each message goes to its handler through the message maps (message_map.cpp): the class's
// own entries first, then its bases', down to CWnd's, which hands every message the window
// layer delivers to its virtual handler. The message is recorded here too, so that a host
// calling WindowProc itself still has Default() pass on the right one.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const MessageScope scope(message, wParam, lParam);
  LRESULT result = 0;
  if (OnWndMsg(message, wParam, lParam, &result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

// Painting validates the window; without it the loop would ask for the paint again.
void CWnd::OnPaint() { CPaintDC dc(this); }
// The rest hand their message to the platform's default processing: on Windows that is where
// Alt+F4, the system keys and the frame's cursors live.
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return Default() != 0; }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (OnCmdMsg(id, code)) return TRUE;
  // The main window hands what it does not handle to the application, as a frame does.
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->m_pMainWnd == this && app->OnCmdMsg(id, code);
}
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  Default();
  m_hWnd = nullptr;
  PostNcDestroy();
}
void CWnd::PostNcDestroy() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnDestroy() { Default(); }

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

void CWnd::GetClientRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  SIZE scaled{};
  if (kelplat::ScaledClientSize(m_hWnd, &scaled)) {
    *lpRect = RECT{0, 0, scaled.cx, scaled.cy};
  } else if (!::GetClientRect(m_hWnd, lpRect)) {
    *lpRect = RECT{0, 0, 0, 0};
  }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // rectDefault (CW_USEDEFAULT at the left) leaves place and size to the platform.
  const bool byDefault = rect.left == CW_USEDEFAULT;
  const int width = byDefault ? CW_USEDEFAULT : static_cast<int>(rect.right - rect.left);
  const int height = byDefault ? CW_USEDEFAULT : static_cast<int>(rect.bottom - rect.top);
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, width, height,
                  pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Without a window there is no timer: the platform would make one for the thread instead.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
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
// The extent of a rectangle whose right minus left overflows an int is the nearest int.
static int ClampedExtent(LONG from, LONG to) {
  const long long extent = static_cast<long long>(to) - from;
  return static_cast<int>(extent < INT_MIN ? INT_MIN : extent > INT_MAX ? INT_MAX : extent);
}
void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
  if (lpRect != nullptr) {
    MoveWindow(lpRect->left, lpRect->top, ClampedExtent(lpRect->left, lpRect->right),
               ClampedExtent(lpRect->top, lpRect->bottom), bRepaint);
  }
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        nFlags);
}
void CWnd::GetWindowRect(RECT* lpRect) const {
  if (lpRect != nullptr && !::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}
void CWnd::ScreenToClient(POINT* lpPoint) const {
  if (lpPoint != nullptr && ::ScreenToClient(m_hWnd, lpPoint)) kelplat::ScaledToClient(m_hWnd, lpPoint);
}
void CWnd::ClientToScreen(POINT* lpPoint) const {
  if (lpPoint == nullptr) return;
  const POINT client = *lpPoint;
  kelplat::ClientToScaled(m_hWnd, lpPoint);
  if (!::ClientToScreen(m_hWnd, lpPoint)) *lpPoint = client;
}
int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
