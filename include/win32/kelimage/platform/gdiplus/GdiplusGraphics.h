#pragma once
// Windows: the platform's own GDI+ (see gdiplus.h one folder up).
#include <kelimage/platform/gdiplus.h>
