// GDI+ start-up: a process-wide count of starts. Objects check it when they are made.
#include <atomic>

#include <kelimage/platform/gdiplus/GdiplusInit.h>

namespace Gdiplus {
namespace {
// Starts not yet matched by a shutdown; GdiplusIsStarted reports whether any remain.
std::atomic<int> startCount{0};
// Tokens begin at 1, so a token from GdiplusStartup is not 0, the value GdiplusShutdown ignores.
std::atomic<ULONG_PTR> nextToken{1};
}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (output != nullptr) {
    output->NotificationHook = nullptr;
    output->NotificationUnhook = nullptr;
  }
  *token = nextToken.fetch_add(1);
  startCount.fetch_add(1);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token == 0) return;
  int count = startCount.load();
  // Retries with the reloaded count when another thread changed it, so each call removes at most
  // one start and the count never goes below zero.
  while (count > 0 && !startCount.compare_exchange_weak(count, count - 1)) {
  }
}

bool GdiplusIsStarted() { return startCount.load() > 0; }

}  // namespace Gdiplus
