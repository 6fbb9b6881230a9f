// CWnd on Win32: a window made through CWnd is tied to its object from its first message on
// (GWLP_USERDATA): one registered window class whose procedure hands the object each message,
// or, for a window of another class, that class's procedure subclassed after creation. The
// members both platforms share are in common/cwnd.cpp.
#include <kelimage/platform/afxwin.h>

#include <cstring>
#include <map>
#include <memory>

#include "common/cwnd_dispatch_p.h"
#include "windows/window_count_p.h"
#include "windows/window_scale_p.h"

namespace {

const char kWindowClassName[] = "KelImageWindow";

// The object CWnd::CreateEx is making a window for; tied at the window's first message.
thread_local CWnd* pendingObject = nullptr;

// A CWnd's window of another class: the class's own procedure, for DefWindowProc.
std::map<HWND, WNDPROC>& superProcs() {
  static auto* instance = new std::map<HWND, WNDPROC>();  // lives to the end of the process
  return *instance;
}

// The objects FromHandle made for windows that have none of their own.
std::map<HWND, std::unique_ptr<CWnd>>& temporaries() {
  static auto* instance = new std::map<HWND, std::unique_ptr<CWnd>>();  // lives to the end of the process
  return *instance;
}

void Attach(HWND hWnd, CWnd* wnd) {
  SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(wnd));
  wnd->m_hWnd = hWnd;
  kelplat::CountWindowCreated();
}

LRESULT CALLBACK ObjectWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* wnd = reinterpret_cast<CWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  if (wnd == nullptr && pendingObject != nullptr) {
    wnd = pendingObject;
    pendingObject = nullptr;
    Attach(hWnd, wnd);
  }
  auto super = superProcs().find(hWnd);
  const WNDPROC previous = super != superProcs().end() ? super->second : nullptr;
  if (message == WM_NCDESTROY) {
    // The object lets go before it hears of it: its handler may delete it (a frame does).
    kelplat::ForgetScaledWindow(hWnd);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    if (previous != nullptr) SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    superProcs().erase(hWnd);
    if (wnd != nullptr) {
      kelplat::CountWindowDestroyed();
      kelplat::DeliverToWindowObject(wnd, message, wParam, lParam);
      return 0;
    }
  }
  if (wnd == nullptr) {
    return previous != nullptr ? CallWindowProcA(previous, hWnd, message, wParam, lParam)
                               : ::DefWindowProcA(hWnd, message, wParam, lParam);
  }
  return kelplat::DeliverToWindowObject(wnd, message, wParam,
                                       kelplat::ScaledMessageLParam(hWnd, message, wParam, lParam));
}

ATOM ObjectClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  if (GetClassInfoA(instance, kWindowClassName, &windowClass)) return 1;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &ObjectWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClassName;
  return RegisterClassA(&windowClass);
}

bool IsObjectWindow(HWND hWnd) {
  char className[sizeof kWindowClassName + 1] = {};
  return GetClassNameA(hWnd, className, sizeof className) != 0 && std::strcmp(className, kWindowClassName) == 0;
}

}  // namespace

bool kelplat::IsObjectWindowHandle(HWND hWnd) {
  return hWnd != nullptr && IsWindow(hWnd) && (IsObjectWindow(hWnd) || superProcs().count(hWnd) != 0) &&
         GetWindowLongPtrA(hWnd, GWLP_USERDATA) != 0;
}

CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  // The derived parts are gone: the window must not call back into this object.
  SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
  kelplat::CountWindowDestroyed();
  kelplat::ForgetScaledWindow(m_hWnd);
  HWND hWnd = m_hWnd;
  m_hWnd = nullptr;
  ::DestroyWindow(hWnd);
}

BOOL CWnd::Create(LPCSTR lpszWindowName, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return FALSE;
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, nWidth, nHeight};
  AdjustWindowRect(&frame, style, FALSE);
  return CreateEx(0, nullptr, lpszWindowName, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                  frame.bottom - frame.top, nullptr, nullptr, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != nullptr) return FALSE;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (lpszClassName == nullptr) {
    if (ObjectClass(instance) == 0) return FALSE;
    pendingObject = this;
    HWND hWnd = CreateWindowExA(dwExStyle, kWindowClassName, lpszWindowName != nullptr ? lpszWindowName : "", dwStyle,
                                x, y, nWidth, nHeight, hWndParent, nIDorHMenu, instance, lpParam);
    pendingObject = nullptr;
    return hWnd != nullptr ? TRUE : FALSE;
  }
  // Another class's window: its creation messages go to its own procedure, then the object's.
  HWND hWnd = CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName != nullptr ? lpszWindowName : "", dwStyle, x, y,
                              nWidth, nHeight, hWndParent, nIDorHMenu, instance, lpParam);
  if (hWnd == nullptr) return FALSE;
  Attach(hWnd, this);
  superProcs()[hWnd] =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ObjectWindowProc)));
  return TRUE;
}

// Our own windows carry their CWnd in GWLP_USERDATA; any other window of this process gets a
// temporary object, which goes once its window has gone.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr || !IsWindow(hWnd)) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(hWnd, &process);
  if (process != GetCurrentProcessId()) return nullptr;
  if (IsObjectWindow(hWnd) || superProcs().count(hWnd) != 0) {
    if (auto* wnd = reinterpret_cast<CWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA))) return wnd;
  }
  auto& objects = temporaries();
  for (auto it = objects.begin(); it != objects.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    it->second->m_hWnd = nullptr;
    it = objects.erase(it);
  }
  std::unique_ptr<CWnd>& temporary = objects[hWnd];
  if (temporary == nullptr) {
    temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = hWnd;
  }
  return temporary.get();
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return 0;
  auto super = superProcs().find(m_hWnd);
  if (super != superProcs().end()) return CallWindowProcA(super->second, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}
