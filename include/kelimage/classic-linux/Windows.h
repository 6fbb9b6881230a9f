#pragma once
// <Windows.h>, as some programs spell it; the same as <windows.h>.
#include <kelimage/platform/windows.h>
