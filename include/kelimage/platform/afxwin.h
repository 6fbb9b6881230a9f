#pragma once
// The window-class library subset: CPoint, CDC, CPaintDC, CClientDC and CWnd, one declaration
// for both platforms. On Linux they run on our platform layer, on Windows straight on user32 and
// gdi32 (src/platform/common holds what both share). On Windows, windows.h turns SendMessage,
// DefWindowProc, SetWindowText, GetWindowText, GetWindowTextLength and MessageBox into their A
// forms, members included, as the platform's own class library does; hosts call them unchanged.
#include <kelimage/platform/windows.h>

class CWnd;

// Marks message handlers in class declarations, as in the class library; it expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif

class KELPLATFORM_API CPoint : public POINT {
 public:
  CPoint() { x = 0; y = 0; }
  CPoint(int initX, int initY) {
    x = initX;
    y = initY;
  }
};

// A device-context object. It owns the DC attached to it: destroying the object deletes the DC.
class KELPLATFORM_API CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL DeleteDC();
  // A memory DC compatible with the given one (null: with the screen), attached to this object.
  BOOL CreateCompatibleDC(CDC* pDC);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

  HDC m_hDC = nullptr;
};

// The paint context of a window for one WM_PAINT: BeginPaint on construction, EndPaint (which
// shows what was drawn) on destruction.
class KELPLATFORM_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

// The client-area DC of a window outside a paint (GetDC / ReleaseDC).
class KELPLATFORM_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// A top-level window. Messages arrive through WindowProc, which calls the On* handlers; derive
// and override them. A handler left alone passes its message on through Default(). The object
// must outlive its window or destroy it (the destructor does).
class KELPLATFORM_API CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Makes the window with a client area of width x height pixels; it stays hidden until
  // ShowWindow. False when the window cannot be made or this object already has one.
  BOOL Create(LPCSTR lpszWindowName, int nWidth, int nHeight);
  BOOL DestroyWindow();
  BOOL ShowWindow(int nCmdShow);
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  void GetClientRect(RECT* lpRect) const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a window made by CWnd::Create; null for any other handle.
  static CWnd* FromHandle(HWND hWnd);

  // WM_TIMER every nElapse milliseconds (to OnTimer, or to lpfnTimer when given); the
  // result is nIDEvent (0 when the window is gone). The timer dies with the window.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);
  CWnd* SetCapture();
  CWnd* SetFocus();
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  int GetWindowTextLength() const;
  // On Linux the sizes are the client area's (see MoveWindow in winuser.h); on Windows they
  // are the frame's, as the platform's MoveWindow, SetWindowPos and GetWindowRect have them.
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetWindowRect(RECT* lpRect) const;
  void ScreenToClient(POINT* lpPoint) const;
  void ClientToScreen(POINT* lpPoint) const;
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // Dispatches a message to its handler; what no handler takes goes to DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;

 protected:
  virtual void OnPaint();
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
  // zDelta: multiples of WHEEL_DELTA, positive away from the user; pt in screen coordinates.
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnMouseLeave();
  virtual void OnMouseHover(UINT nFlags, CPoint point);
  // The default sets the arrow, as the platform does for a window class with the arrow cursor;
  // return TRUE from an override to keep the cursor it set.
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  // nRepCnt is LOWORD(lParam), nFlags HIWORD(lParam): scan code, KF_EXTENDED, KF_ALTDOWN,
  // KF_REPEAT, KF_UP.
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  // One UTF-16 unit of typed text; a character beyond U+FFFF comes as two (surrogates).
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnClose();
  virtual void OnDestroy();
  // The platform's default processing: on Windows user32's; on Linux it sets the arrow
  // cursor for WM_SETCURSOR and does nothing else.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message being dispatched, handed to DefWindowProc (by the handlers that do not take it).
  LRESULT Default();
};
