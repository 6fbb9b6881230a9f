#pragma once
// The platform's C API subset: types, GDI, messages, code pages.
#include <kelimage/platform/windef.h>
#include <kelimage/platform/winbase.h>
#include <kelimage/platform/wingdi.h>
#include <kelimage/platform/winnls.h>
#include <kelimage/platform/winuser.h>
#include <kelimage/platform/kelwindow.h>
