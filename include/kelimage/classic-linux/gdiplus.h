#pragma once
// <gdiplus.h> on Linux: the GDI+ subset this library implements (namespace Gdiplus).
#include <kelimage/platform/windows.h>
#include <kelimage/platform/gdiplus.h>
