#pragma once
// Windows: the real declarations (see windef.h in this folder).
#include <kelimage/platform/windef.h>
