#pragma once
// The window-class library subset on Windows: CPoint, CDC, CPaintDC, CClientDC and CWnd on
// plain Win32 (user32, gdi32). The same classes and handlers as on Linux; here each maps
// straight to the platform's call. windows.h turns SendMessage, DefWindowProc, SetWindowText and
// GetWindowText into their A forms, members included, as the platform's own class library does.
#include <kelimage/platform/windows.h>

class CWnd;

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

// The paint context of a window for one WM_PAINT: BeginPaint on construction, EndPaint on destruction.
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
// and override them. A handler left alone passes its message to DefWindowProc. The object must
// outlive its window or destroy it (the destructor does).
class KELPLATFORM_API CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Makes an overlapped window whose client area is width x height pixels; it stays hidden
  // until ShowWindow. False when the window cannot be made or this object already has one.
  BOOL Create(LPCSTR lpszWindowName, int nWidth, int nHeight);
  BOOL DestroyWindow();
  BOOL ShowWindow(int nCmdShow);
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  void GetClientRect(RECT* lpRect) const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  HWND GetSafeHwnd() const { return m_hWnd; }
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);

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
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnMouseLeave();
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnClose();
  virtual void OnDestroy();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message being dispatched, handed to DefWindowProc by handlers that do not take it.
  LRESULT Default();

 private:
  struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  CurrentMessage current_;
};
