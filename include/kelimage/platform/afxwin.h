#pragma once
// The window-class library subset: CWnd, CDC, CPaintDC, CPoint and the message loop.
// (Filled in by the platform work on windows and device contexts.)
#include <kelimage/platform/windows.h>

class CWnd;
class CDC;
class CPaintDC;
