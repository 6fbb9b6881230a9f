// PostMessageA: a queue of messages that the loop delivers before it looks at new input.
#include <deque>

#include <kelimage/platform/afxwin.h>

#include "window/input_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::deque<Posted>& queue() {
  static auto* instance = new std::deque<Posted>();  // lives to the end of the process
  return *instance;
}

}  // namespace

// Delivers what was posted before this call; what the handlers post waits for the next round.
bool DeliverPostedMessages() {
  std::deque<Posted> now;
  now.swap(queue());
  for (const Posted& p : now) SendMessageA(p.window, p.message, p.wParam, p.lParam);
  return !now.empty();
}

bool HasPostedMessages() { return !queue().empty(); }

void ForgetPostedMessages(HWND hwnd) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) it = it->window == hwnd ? q.erase(it) : it + 1;
}

}  // namespace kelplat

BOOL PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (kelplat::FindWindow(hWnd) == nullptr) return FALSE;
  kelplat::queue().push_back(kelplat::Posted{hWnd, msg, wParam, lParam});
  return TRUE;
}
