#pragma once
// On Windows the platform's names come from the platform's own headers: this folder stands in
// front of include/kelimage/platform in the include path and replaces our Linux declarations
// with the real windows.h and gdiplus.h. min/max stay std:: (NOMINMAX); GDI+ gets the two it
// uses from here.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The mouse-coordinate readers live in windowsx.h, whose many helper macros would clash with
// ordinary names; these two are all the hosts need (the same definitions).
#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#endif
