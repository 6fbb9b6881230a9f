// PostMessageA: a queue of messages that the loop delivers before it looks at new input.
#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/message_queue_p.h"
#include "window/posted_queue_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

PostedQueue<Posted>& queue() {
  static auto* instance = new PostedQueue<Posted>();  // lives to the end of the process
  return *instance;
}

}  // namespace

// Delivers what was posted before this call; what the handlers post waits for the next round.
bool DeliverPostedMessages() {
  const auto now = queue().TakeAll();
  for (const Posted& p : now) SendMessageA(p.window, p.message, p.wParam, p.lParam);
  return !now.empty();
}

bool HasPostedMessages() { return !queue().Empty(); }

bool TakePostedMessage(const MessageFilter& filter, bool remove, MSG* out) {
  Posted taken{};
  if (!queue().TakeFirst([&filter](const Posted& p) { return filter.Accepts(p.window, p.message); }, remove, &taken)) {
    return false;
  }
  *out = MSG{taken.window, taken.message, taken.wParam, taken.lParam, 0, POINT{0, 0}};
  return true;
}

void ForgetPostedMessages(HWND hwnd) {
  queue().RemoveIf([hwnd](const Posted& p) { return p.window == hwnd; });
}

}  // namespace kelplat

// A null window posts to the thread (GetMessage hands it out with hwnd null).
BOOL PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && kelplat::FindWindow(hWnd) == nullptr) return FALSE;
  kelplat::queue().Push(kelplat::Posted{hWnd, msg, wParam, lParam});
  return TRUE;
}
