// CKelButton: the mouse state machine and the command notification.
//
// States: 0 normal, 1 hover, 2 pressed. While the button is disabled or hidden the mouse
// operations change nothing and report 0. A click is a press on the button followed by a
// release on it; it returns the button to normal (not hover) and then notifies the parent.
#include <cstdint>

#include <kelimage/CKelButton.h>
#include <kelimage/platform/afxwin.h>

namespace {

constexpr int kNormal = 0;
constexpr int kHover = 1;
constexpr int kPressed = 2;

}  // namespace

int CKelButton::Reacts() const { return enabled != 0 && shown != 0; }

// Half-open hit area: hitX <= x < hitX + hitWidth, and the same for y. The far edges are
// summed in 64 bits so that a button near INT_MAX cannot overflow.
int CKelButton::IsOn(int x, int y) const {
  const std::int64_t right = static_cast<std::int64_t>(hitX) + hitWidth;
  const std::int64_t bottom = static_cast<std::int64_t>(hitY) + hitHeight;
  return x >= hitX && x < right && y >= hitY && y < bottom;
}

// Synchronous: the parent's handler has run when this returns. A null parent, or one whose
// window is gone (no handle), receives nothing and the click still counts.
void CKelButton::SendCommand() const {
  if (parentWnd == nullptr) {
    return;
  }
  const HWND target = parentWnd->GetSafeHwnd();
  if (target == nullptr) {
    return;
  }
  SendMessageA(target, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
}

int CKelButton::OnMouseMove(int x, int y) {
  if (!Reacts()) {
    return 0;
  }
  if (!IsOn(x, y)) {
    state = kNormal;
    return 0;
  }
  if (state != kNormal) {
    return 0;
  }
  state = kHover;
  return 1;
}

int CKelButton::OnMouseDown(int x, int y) {
  if (!Reacts() || !IsOn(x, y)) {
    return 0;
  }
  state = kPressed;
  return 1;
}

// The parent's handler may re-initialise the button or destroy it, so nothing of the
// button is touched after the message is sent.
int CKelButton::OnMouseUp(int x, int y) {
  if (!Reacts() || !IsOn(x, y) || state != kPressed) {
    return 0;
  }
  state = kNormal;
  SendCommand();
  return 1;
}
