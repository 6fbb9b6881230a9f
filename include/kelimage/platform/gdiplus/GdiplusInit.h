#pragma once
// Starting GDI+. Every GDI+ object made before GdiplusStartup reports GdiplusNotInitialized
// as its last status and draws nothing; it never crashes.
#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace Gdiplus {

enum DebugEventLevel { DebugEventLevelFatal, DebugEventLevelWarning };
typedef void (*DebugEventProc)(DebugEventLevel level, char* message);
typedef Status (*NotificationHookProc)(ULONG_PTR* token);
typedef void (*NotificationUnhookProc)(ULONG_PTR token);

struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  DebugEventProc DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;

  GdiplusStartupInput(DebugEventProc debugEventCallback = nullptr, BOOL suppressBackgroundThread = FALSE,
                      BOOL suppressExternalCodecs = FALSE)
      : GdiplusVersion(1),
        DebugEventCallback(debugEventCallback),
        SuppressBackgroundThread(suppressBackgroundThread),
        SuppressExternalCodecs(suppressExternalCodecs) {}
};

struct GdiplusStartupOutput {
  NotificationHookProc NotificationHook;
  NotificationUnhookProc NotificationUnhook;
};

// Each successful call counts one start and hands out a fresh token.
KELPLATFORM_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                      GdiplusStartupOutput* output);
KELPLATFORM_API void GdiplusShutdown(ULONG_PTR token);

// True once GdiplusStartup has succeeded (and not every start has been shut down).
KELPLATFORM_API bool GdiplusIsStarted();

}  // namespace Gdiplus
