// CWinApp and the functions around it: the one application object, its message loop with
// idle time, and what the entry point (kelimage_main) runs. The same on both platforms: the
// loop is the platform's GetMessage / PeekMessage.
#include <kelimage/platform/afxwin.h>

namespace {

CWinApp* theApplication = nullptr;

// Paints do not end the idle time: an application that paints on idle would otherwise never
// get another idle call, as in the class library.
bool EndsIdleTime(const MSG& msg) { return msg.message != WM_PAINT; }

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) {
  // One application per program; a second one is a host's mistake and is not registered.
  if (theApplication == nullptr) theApplication = this;
}

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  if (CWnd* target = CWnd::FromHandle(pMsg->hwnd)) {
    if (target->PreTranslateMessage(pMsg)) return TRUE;
  }
  return m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != pMsg->hwnd && m_pMainWnd->PreTranslateMessage(pMsg);
}

BOOL CWinApp::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

// OnIdle while nothing waits (until it returns FALSE), then messages until the queue is empty.
int CWinApp::Run() {
  bool idle = true;
  LONG idleCount = 0;
  MSG peeked;
  for (;;) {
    while (idle && !::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (EndsIdleTime(m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  }
}

CWinApp* AfxGetApp() { return theApplication; }

CWnd* AfxGetMainWnd() { return theApplication != nullptr ? theApplication->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() {
  return theApplication != nullptr && theApplication->m_hInstance != nullptr ? theApplication->m_hInstance
                                                                            : GetModuleHandleA(nullptr);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  CWnd* main = AfxGetMainWnd();
  const char* caption = theApplication != nullptr ? theApplication->m_pszAppName : nullptr;
  return ::MessageBoxA(main != nullptr ? main->m_hWnd : nullptr, lpszText, caption, nType);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  app->m_hInstance = hInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  if (!app->InitInstance()) {
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}
