// The opt-in diagnostic log: off unless KELIMAGE_LOG asks for it or the host turns it on.
#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <kelimage/platform/keldiag.h>

#include "common/log_switch_p.h"

namespace kelplat {

bool LogValueTurnsOn(const char* value) {
  if (value == nullptr || value[0] == '\0') return false;
  for (const char* off : {"0", "false", "off", "no"}) {
    std::size_t i = 0;
    while (off[i] != '\0' && std::tolower(static_cast<unsigned char>(value[i])) == off[i]) ++i;
    if (off[i] == '\0' && value[i] == '\0') return false;
  }
  return true;
}

}  // namespace kelplat

namespace {

// -1 until the environment has been read; then 0 or 1.
std::atomic<int> logState{-1};

bool EnvironmentAsksForLog() { return kelplat::LogValueTurnsOn(std::getenv("KELIMAGE_LOG")); }

}  // namespace

BOOL KelLogEnabled() {
  int state = logState.load(std::memory_order_relaxed);
  if (state < 0) {
    int unread = -1;
    logState.compare_exchange_strong(unread, EnvironmentAsksForLog() ? 1 : 0);
    state = logState.load(std::memory_order_relaxed);
  }
  return state == 1 ? TRUE : FALSE;
}

void KelSetLogEnabled(BOOL enabled) { logState.store(enabled ? 1 : 0, std::memory_order_relaxed); }

void KelLog(const char* format, ...) {
  if (!KelLogEnabled() || format == nullptr) return;
  // One write per line, so that lines from several threads do not interleave.
  char line[1024];
  std::va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (length < 0) return;
  std::fprintf(stderr, "kelimage: %s\n", line);
}
