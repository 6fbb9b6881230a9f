#pragma once
// Windows: the real C API, plus our host extensions (message loop, window pixels).
#include <kelimage/platform/windef.h>
#include <kelimage/platform/kelwindow.h>
