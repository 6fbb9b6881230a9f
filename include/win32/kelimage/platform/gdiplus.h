#pragma once
// Windows: the platform's own GDI+. Its headers use min and max unqualified, which NOMINMAX
// removed from windows.h, so they get the std:: ones for the length of the include.
#include <kelimage/platform/windef.h>
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
