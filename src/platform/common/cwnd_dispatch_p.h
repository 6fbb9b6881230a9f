#pragma once
// How the platform's window procedure hands a message to the CWnd of its window: through
// here rather than WindowProc directly, so that CWnd::Default() knows the message being handled.
#include <kelimage/platform/afxwin.h>

namespace kelplat {

LRESULT DeliverToWindowObject(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kelplat
