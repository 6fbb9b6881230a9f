// CWnd on our Linux platform layer: its window lives in the window table, whose object
// procedure hands the object its messages. The members both platforms share are in
// common/cwnd.cpp.
#include <map>
#include <memory>

#include <kelimage/platform/afxwin.h>

#include "window/window_class_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

// The objects FromHandle made for windows that have none of their own, one per window.
std::map<HWND, std::unique_ptr<CWnd>>& temporaries() {
  static auto* instance = new std::map<HWND, std::unique_ptr<CWnd>>();  // lives to the end of the process
  return *instance;
}

}  // namespace

void ForgetTemporaryObject(HWND handle) {
  auto found = temporaries().find(handle);
  if (found == temporaries().end()) return;
  found->second->m_hWnd = nullptr;  // the window is going already: the object must not destroy it
  temporaries().erase(found);
}

}  // namespace kelplat

CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  // The derived parts are gone: the window must not call back into this object.
  kelplat::DetachOwner(m_hWnd);
  ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCSTR lpszWindowName, int nWidth, int nHeight) {
  // A client area no window can have is refused here (CreateWindowEx would clamp it).
  constexpr int kLargestSide = 16384;
  if (nWidth <= 0 || nHeight <= 0 || nWidth > kLargestSide || nHeight > kLargestSide) return FALSE;
  return CreateEx(0, nullptr, lpszWindowName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, nWidth, nHeight,
                  nullptr, nullptr, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != nullptr) return FALSE;
  const ATOM objectClass = kelplat::ObjectClassAtom();
  kelplat::SetPendingObject(this);
  HWND hwnd = ::CreateWindowExA(dwExStyle, lpszClassName != nullptr ? lpszClassName : MAKEINTATOM(objectClass),
                                lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, nIDorHMenu,
                                GetModuleHandleA(nullptr), lpParam);
  return hwnd != nullptr ? TRUE : FALSE;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(hWnd);
  if (window == nullptr) return nullptr;
  if (window->owner != nullptr) return window->owner;
  std::unique_ptr<CWnd>& temporary = kelplat::temporaries()[hWnd];
  if (temporary == nullptr) {
    temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = hWnd;
  }
  return temporary.get();
}

// The class's procedure for a window of a registered class, else the default processing.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const kelplat::WindowRecord* window = kelplat::FindWindow(m_hWnd);
  if (window == nullptr) return 0;
  if (window->superProc != nullptr) return ::CallWindowProcA(window->superProc, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}
