#pragma once
// The window-class library subset: CPoint, CSize, CRect, CDC, CPaintDC, CClientDC, CCmdTarget,
// CWnd, CFrameWnd and CWinApp with message maps (afxmsgmap.h), one declaration for both
// platforms. On Linux they run on our platform layer, on Windows straight on user32 and
// gdi32 (src/platform/common holds what both share). On Windows, windows.h turns SendMessage,
// DefWindowProc, SetWindowText, GetWindowText, GetWindowTextLength and MessageBox into their A
// forms, members included, as the platform's own class library does; hosts call them unchanged.
#include <kelimage/platform/windows.h>

#include <kelimage/platform/afxtypes.h>

class CWnd;
class CWinApp;

// Marks message handlers in class declarations, as in the class library; it expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif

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
class KELPLATFORM_API CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Makes the window with a client area of width x height pixels; it stays hidden until
  // ShowWindow. False when the window cannot be made or this object already has one.
  BOOL Create(LPCSTR lpszWindowName, int nWidth, int nHeight);
  // A window of a registered class (null: this library's own class) whose messages come to
  // this object; what it does not handle goes to the class's procedure. Sizes as MoveWindow's.
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  BOOL DestroyWindow();
  BOOL ShowWindow(int nCmdShow);
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  void GetClientRect(RECT* lpRect) const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  // The object of a live window: its own for a window made through CWnd, else a temporary
  // object (m_hWnd set, no handlers) that lives as long as the window. Null for no window.
  static CWnd* FromHandle(HWND hWnd);
  BOOL IsWindowVisible() const;
  // Sees each message that GetMessage hands the application before it is dispatched; TRUE
  // keeps it from being translated and dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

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
  // Finds the message's handler in the message maps (this class's first, then its bases', down
  // to CWnd's, whose entries are the virtual handlers) and calls it; FALSE when none takes it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  HWND m_hWnd = nullptr;

 protected:
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnMove(int x, int y);
  virtual void OnCaptureChanged(CWnd* pWnd);
  // The last message. The application's main window ends the application here (WM_QUIT);
  // then the object lets go of the window and PostNcDestroy runs.
  virtual void OnNcDestroy();
  // After the window is gone; a frame window deletes itself here.
  virtual void PostNcDestroy();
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
  // WM_COMMAND: the default looks the command (LOWORD(wParam), code HIWORD(wParam)) up in the
  // message maps (ON_COMMAND, ON_BN_CLICKED, ON_COMMAND_RANGE), then, for the main window, in
  // the application's.
  // The platform's default processing: on Windows user32's; on Linux it sets the arrow
  // cursor for WM_SETCURSOR and does nothing else.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message being dispatched, handed to DefWindowProc (by the handlers that do not take it).
  LRESULT Default();

  DECLARE_MESSAGE_MAP()
};

// A main window: Create(nullptr, title) makes a visible-on-ShowWindow overlapped window. A frame
// deletes itself when its window is destroyed: make it with new, as the class library requires.
class KELPLATFORM_API CFrameWnd : public CWnd {
 public:
  static const CRect rectDefault;  // CW_USEDEFAULT: a 640 x 480 client area here
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, void* pContext = nullptr);
  using CWnd::Create;

 protected:
  void PostNcDestroy() override;
};

// The application: one object (theApp) per program. The entry point (kelimage_main) calls
// InitInstance, which makes the main window and sets m_pMainWnd; Run then runs the message loop
// until WM_QUIT (posted when the main window is destroyed) and returns ExitInstance's result,
// which is the program's exit code (by default the code given to PostQuitMessage). When
// InitInstance returns FALSE the main window is destroyed and ExitInstance's result returned.
class KELPLATFORM_API CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  // Called while the queue is empty, lCount counting the calls since the last message; return
  // TRUE for another call before waiting (a game loop returns TRUE and draws a frame each call).
  // The default returns FALSE: the loop waits for the next message.
  virtual BOOL OnIdle(LONG lCount);
  // One message: GetMessage, PreTranslateMessage, TranslateMessage, DispatchMessage. FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  CWnd* GetMainWnd() { return m_pMainWnd; }

  CWnd* m_pMainWnd = nullptr;
  LPSTR m_lpCmdLine = nullptr;  // the arguments after the program's name, separated by spaces
  int m_nCmdShow = SW_SHOWNORMAL;
  HINSTANCE m_hInstance = nullptr;
  LPCSTR m_pszAppName = nullptr;
  MSG m_msgCur{};
};

KELPLATFORM_API CWinApp* AfxGetApp();
KELPLATFORM_API CWnd* AfxGetMainWnd();
KELPLATFORM_API HINSTANCE AfxGetInstanceHandle();
// A message box owned by the main window, captioned with the application's name.
KELPLATFORM_API int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// What the entry point runs: InitInstance, then Run (see CWinApp).
KELPLATFORM_API int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
