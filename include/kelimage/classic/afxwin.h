#pragma once
// <afxwin.h> as class-library programs include it: this library's window-class subset.
#include <kelimage/platform/afxwin.h>
#include <kelimage/platform/gdiplus.h>
