#pragma once
// Only what carries KEL_API is visible from libkelimage.so; everything else stays hidden.
#if defined(KELIMAGE_BUILDING)
#define KEL_API __attribute__((visibility("default")))
#else
#define KEL_API
#endif
