#pragma once
// Only what carries KELPLATFORM_API is visible from libkelplatform.so.
#if defined(KELPLATFORM_BUILDING)
#define KELPLATFORM_API __attribute__((visibility("default")))
#else
#define KELPLATFORM_API
#endif
