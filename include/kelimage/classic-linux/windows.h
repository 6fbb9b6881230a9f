#pragma once
// <windows.h> on Linux: the platform's C API subset this library implements.
#include <kelimage/platform/windows.h>
