#pragma once
// The registered window classes and the process's string atoms (class names and registered
// window messages share one table, as on the platform). Everything runs on the UI thread.
#include <string>

#include <kelimage/platform/winuser.h>

namespace kelplat {

struct WindowClass {
  ATOM atom = 0;
  std::string name;  // UTF-8
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

// The class a name (UTF-8) or an atom passed as MAKEINTATOM names; null when none is registered.
const WindowClass* FindClass(const char* nameOrAtom);
const WindowClass* FindClassByAtom(ATOM atom);
// Registers a class; 0 when the name is taken, the procedure or the name is missing.
ATOM AddClass(WindowClass windowClass);
// The class that CWnd::Create makes its windows of (its procedure is ObjectWindowProc).
ATOM ObjectClassAtom();
// A class name from either width: UTF-8, or the atom kept as MAKEINTATOM.
std::string ClassNameOf(const WCHAR* name);

}  // namespace kelplat
