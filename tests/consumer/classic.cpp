// A class-library program against the installed package: the headers by the names such programs
// include, its CWinApp run by KelImage::kelimage_main (it has no main). Exit code 0: its frame
// was created, closed, and the loop ended with the main window.
#include <afxwin.h>
#include <windows.h>
#include <gdiplus.h>

class CClosingFrame : public CFrameWnd {
 public:
  static bool created;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    created = true;
    PostMessage(WM_CLOSE);
    return CFrameWnd::OnCreate(lpCreateStruct);
  }
  DECLARE_MESSAGE_MAP()
};
bool CClosingFrame::created = false;

BEGIN_MESSAGE_MAP(CClosingFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class CConsumerApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    const Gdiplus::Color colour(255, 1, 2, 3);  // <gdiplus.h> is there too
    auto* frame = new CClosingFrame;
    if (colour.GetB() != 3 || !frame->Create(nullptr, "consumer")) {
      delete frame;
      return FALSE;
    }
    m_pMainWnd = frame;
    return TRUE;
  }
  int ExitInstance() override { return CClosingFrame::created ? CWinApp::ExitInstance() : 1; }
};

CConsumerApp theApp;
