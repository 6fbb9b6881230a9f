// Window classes, window procedures and the classic loop as a program written the platform's
// way uses them: the creation and destruction messages in order, the queue's order (posted,
// WM_QUIT, input, paint, timer), its filters, subclassing, TranslateMessage, and raw windows
// beside CWnd windows.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <kelimage/platform/afxwin.h>

#include "platform/input_recorder.h"
#include "window/window_table_p.h"

namespace {

// One call seen by RecordingProc, with its arguments.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Shared by RecordingProc and the tests. SetUp clears it, and tests clear it again before each
// phase they compare.
std::vector<Seen> seen;
// Zero accepts every creation.
LRESULT refuseAt = 0;  // the message whose answer refuses the creation (WM_NCCREATE / WM_CREATE)
LONG_PTR userDataAtNcDestroy = 0;
void* createParam = nullptr;

// Leaves cursor, focus-loss, paint and erase messages out of seen, so the exact sequence
// comparisons do not contain them.
bool Recorded(UINT message) {
  switch (message) {
    case WM_SETCURSOR:
    case WM_KILLFOCUS:
    case WM_PAINT:
    case WM_ERASEBKGND: return false;
    default: return true;
  }
}

// Records first, then acts. At WM_NCCREATE it captures lpCreateParams and refuses with FALSE if
// asked; at WM_CREATE a refusal answers -1. Everything else, and every accepted creation, goes to
// DefWindowProcA.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Recorded(message)) seen.push_back(Seen{message, wParam, lParam});
  if (message == WM_NCCREATE) {
    createParam = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
    if (refuseAt == WM_NCCREATE) return FALSE;
  }
  if (message == WM_CREATE && refuseAt == WM_CREATE) return -1;
  // Read in the last message the window gets, so the test can show its longs survive until then.
  if (message == WM_NCDESTROY) userDataAtNcDestroy = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::vector<UINT> Messages() {
  std::vector<UINT> messages;
  for (const Seen& s : seen) messages.push_back(s.message);
  return messages;
}

// The static local runs the registration only on the first call; later calls return the name
// without registering again. Two LONG_PTRs of extra bytes make offsets 0 and sizeof(LONG_PTR)
// valid and offset 2 * sizeof(LONG_PTR) out of range. The COLOR_WINDOW + 1 brush is what the
// default paint test reads back.
const char* RecordingClass() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &RecordingProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "RecordingClass";
    EXPECT_NE(RegisterClassExA(&wc), 0);
    return "RecordingClass";
  }();
  return name;
}

// Every test starts with empty globals and an empty queue. TearDown destroys each window Make
// returned, then drains whatever the destruction posted.
class ClassicWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    refuseAt = 0;
    Drain();
  }
  void TearDown() override {
    for (HWND hwnd : made) DestroyWindow(hwnd);
    Drain();
  }
  // The param reaches RecordingProc as lpCreateParams. Only windows actually created are
  // remembered for TearDown.
  HWND Make(DWORD style, int width = 48, int height = 32, void* param = nullptr) {
    HWND hwnd = CreateWindowExA(0, RecordingClass(), "classic", style, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                                nullptr, nullptr, GetModuleHandleA(nullptr), param);
    if (hwnd != nullptr) made.push_back(hwnd);
    return hwnd;
  }
  // Empties the thread's queue (a WM_QUIT included) without dispatching.
  static void Drain() {
    // A WM_PAINT keeps coming back while the window stays invalid, so it is validated here. The
    // 1000 cap bounds the loop in any case.
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
    }
  }
  std::vector<HWND> made;
};

TEST_F(ClassicWindow, CreationAndDestructionMessagesComeInThePlatformsOrder) {
  int param = 0;
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 48, 32, &param);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(createParam, &param);
  // Compared as a whole vector: one missing, extra or swapped message fails it.
  const std::vector<UINT> creation{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE,   WM_SIZE,
                                   WM_MOVE,          WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS};
  EXPECT_EQ(Messages(), creation);
  // seen[3] is WM_SIZE, and its lParam packs the client width low and the height high, 48 and 32.
  // seen[5] is WM_SHOWWINDOW and seen[6] is WM_ACTIVATE.
  EXPECT_EQ(seen[3].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(seen[3].lParam, MAKELPARAM(48, 32));
  EXPECT_EQ(seen[5].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(LOWORD(seen[6].wParam), WA_ACTIVE);
  EXPECT_TRUE(IsWindowVisible(hwnd));

  seen.clear();
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1234);
  ASSERT_TRUE(DestroyWindow(hwnd));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(userDataAtNcDestroy, 1234);  // the window's longs are still there in its last message
  EXPECT_FALSE(IsWindow(hwnd));
}

// A refusal at WM_NCCREATE skips WM_CREATE and WM_DESTROY and goes straight to WM_NCDESTROY. A
// refusal at WM_CREATE sends both destruction messages. In both cases the window table must end as
// large as it began.
TEST_F(ClassicWindow, RefusedCreationDestroysTheWindowAndGivesNull) {
  const struct {
    LRESULT refuse;
    std::vector<UINT> messages;
  } cases[] = {
      {WM_NCCREATE, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}},
      {WM_CREATE, {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const auto& c : cases) {
    seen.clear();
    refuseAt = c.refuse;
    const std::size_t before = kelplat::AllWindows().size();
    EXPECT_EQ(Make(WS_VISIBLE), nullptr);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(kelplat::AllWindows().size(), before);
  }
}

TEST_F(ClassicWindow, ClassesAndRegisteredMessagesAreAtomsNamedWithoutCase) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &RecordingProc;
  wc.lpszClassName = "recordingCLASS";
  // Registers the recording class first, so the same name in other case collides with it.
  RecordingClass();
  EXPECT_EQ(RegisterClassExA(&wc), 0);  // the name is taken, whatever its case
  wc.lpszClassName = "AtomClass";
  const ATOM atom = RegisterClassExA(&wc);
  // Class atoms come from 0xC000 up, and MAKEINTATOM lets CreateWindowExA name the class by its
  // atom.
  ASSERT_GE(atom, 0xC000);
  HWND byAtom = CreateWindowExA(0, MAKEINTATOM(atom), "atom", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(byAtom, nullptr);
  // Unregistering fails while a window of the class lives. After the window is destroyed, it
  // succeeds even under a lowercase name, and creation by the name then fails.
  EXPECT_FALSE(UnregisterClassA("AtomClass", nullptr));  // a window of it is alive
  DestroyWindow(byAtom);
  EXPECT_TRUE(UnregisterClassA("atomclass", nullptr));
  EXPECT_EQ(CreateWindowExA(0, "AtomClass", "", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr), nullptr);

  // A class without a procedure, or with cbSize 0, is refused with 0.
  wc.lpfnWndProc = nullptr;
  wc.lpszClassName = "NoProcedure";
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExA(&wc), 0);

  // Registered messages share the 0xC000 range, ignore case, and give the same number through the
  // A and W forms. An empty name gives 0.
  const UINT first = RegisterWindowMessageA("Kel.Classic.Message");
  EXPECT_GE(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(L"kel.classic.message"), first);
  EXPECT_NE(RegisterWindowMessageA("Kel.Classic.Other"), first);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// Posted messages, then WM_QUIT (posted after the first, taken after the last), then paint,
// then one WM_TIMER however many periods went by.
TEST_F(ClassicWindow, QueueHandsOutPostedThenQuitThenPaintThenTimer) {
  // The Drain after Make removes the creation messages and the first WM_PAINT. The 45 ms sleep
  // spans four 10 ms periods, yet only one WM_TIMER is expected. The thread message posted after
  // PostQuitMessage still comes before WM_QUIT.
  HWND hwnd = Make(WS_VISIBLE);
  ASSERT_NE(hwnd, nullptr);
  Drain();
  PostMessageA(hwnd, WM_USER + 1, 1, 0);
  PostQuitMessage(5);
  PostMessageA(nullptr, WM_APP, 2, 0);  // a thread message
  InvalidateRect(hwnd, nullptr, FALSE);
  ASSERT_NE(SetTimer(hwnd, 9, 10, nullptr), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(45));

  std::vector<MSG> out;
  MSG msg;
  while (out.size() < 10 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    out.push_back(msg);
    // Validating keeps WM_PAINT from being handed out again, so exactly five messages come out.
    if (msg.message == WM_PAINT) ValidateRect(hwnd, nullptr);
  }
  KillTimer(hwnd, 9);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(out[0].hwnd, hwnd);
  EXPECT_EQ(out[1].message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(out[1].hwnd, nullptr);
  EXPECT_EQ(out[2].message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(out[2].wParam, 5u);
  EXPECT_EQ(out[3].message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(out[4].message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(out[4].wParam, 9u);
}

// PM_NOREMOVE leaves b's message in place, so the later range filter can still take it. An hwnd of
// -1 selects only messages posted with no window. The WM_USER + 1 to WM_USER + 9 range picks b's
// message although a's was posted first.
TEST_F(ClassicWindow, PeekFiltersByWindowRangeAndThreadAndCanLeaveTheMessage) {
  HWND a = Make(0);
  HWND b = Make(0);
  Drain();
  PostMessageA(a, WM_USER, 0, 0);
  PostMessageA(b, WM_USER + 5, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 1, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
  ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // the thread's own only
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
  EXPECT_FALSE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  // Posting to a thread id other than the current one is refused.
  EXPECT_FALSE(PostThreadMessageA(GetCurrentThreadId() + 2, WM_APP, 0, 0));
}

int threadTimerCalls = 0;
void CALLBACK CountThreadTimer(HWND, UINT, UINT_PTR, DWORD) { ++threadTimerCalls; }

// Both timers belong to no window. The 25 ms sleep spans two periods, yet each timer yields one
// WM_TIMER. Dispatching calls the procedure only for withProc, so the count is 1, and the first
// message is the plain timer's with lParam 0.
TEST_F(ClassicWindow, ThreadTimersComeThroughTheQueueAndOnlyRealProceduresAreCalled) {
  const UINT_PTR plain = SetTimer(nullptr, 0, 10, nullptr);
  const UINT_PTR withProc = SetTimer(nullptr, 0, 10, &CountThreadTimer);
  ASSERT_NE(plain, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::vector<MSG> timers;
  MSG msg;
  while (PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    timers.push_back(msg);
    DispatchMessageA(&msg);
  }
  KillTimer(nullptr, plain);
  KillTimer(nullptr, withProc);
  ASSERT_EQ(timers.size(), 2u);  // one each, though two periods went by
  EXPECT_EQ(timers[0].hwnd, nullptr);
  EXPECT_EQ(timers[0].wParam, plain);
  EXPECT_EQ(timers[0].lParam, 0);
  EXPECT_EQ(threadTimerCalls, 1);
  // A forged procedure address is not called.
  MSG forged{nullptr, WM_TIMER, plain, reinterpret_cast<LPARAM>(&CountThreadTimer), 0, {0, 0}};
  // The forged message names the plain timer but carries a procedure address in lParam. Dispatch
  // does not call it, so the count stays 1.
  DispatchMessageA(&forged);
  EXPECT_EQ(threadTimerCalls, 1);
}

WNDPROC previousProc = nullptr;
int subclassCalls = 0;
// Answers WM_USER + 7 itself with 77, neither counting nor forwarding it. Every other message is
// counted and handed to the replaced procedure through CallWindowProcA.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 7) return 77;
  ++subclassCalls;
  return CallWindowProcA(previousProc, hwnd, message, wParam, lParam);
}

TEST_F(ClassicWindow, SubclassingThroughTheWindowProcedureLongAndExtraBytes) {
  HWND hwnd = Make(0);
  ASSERT_NE(hwnd, nullptr);
  // SetWindowLongPtrA returns the procedure it replaced, which SubclassProc forwards to.
  previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  EXPECT_EQ(previousProc, &RecordingProc);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
  seen.clear();
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 7, 0, 0), 77);
  SendMessageA(hwnd, WM_USER + 8, 3, 4);
  // Only WM_USER + 8 passed through the subclass, so only it reached RecordingProc.
  EXPECT_EQ(subclassCalls, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_USER + 8));

  // Offset sizeof(LONG_PTR) is the second extra slot. Its previous value, 0, is returned.
  EXPECT_EQ(SetWindowLongPtrA(hwnd, sizeof(LONG_PTR), 99), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, sizeof(LONG_PTR)), 99);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, 2 * sizeof(LONG_PTR)), 0);  // past the class's extra bytes
  // Setting the procedure to 0 is refused with 0, and the window keeps SubclassProc.
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, 0), 0);      // a window keeps a procedure
  EXPECT_EQ(GetWindowLongPtrA(nullptr, GWLP_USERDATA), 0);
  RECT r{0, 0, 100, 50};
  EXPECT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0));
  EXPECT_EQ(r.right, 100);  // the desktop's frame is outside the window here
}

// The same press, text and release are pushed twice into SDL for this window. Without
// TranslateMessage only key down and key up come out; with it, WM_CHAR comes between them. WM_CHAR
// lies inside the WM_KEYFIRST to WM_KEYLAST filter.
TEST_F(ClassicWindow, TranslateMessageReleasesTheCharactersOfTheKeysItIsGiven) {
  HWND hwnd = Make(WS_VISIBLE);
  ASSERT_NE(hwnd, nullptr);
  Drain();
  const Uint32 id = SDL_GetWindowID(kelplat::FindWindow(hwnd)->sdl);
  for (bool translate : {false, true}) {
    keltest::PushKey(id, true, SDL_SCANCODE_A, SDLK_a);
    keltest::PushText(id, "a");
    keltest::PushKey(id, false, SDL_SCANCODE_A, SDLK_a);
    std::vector<UINT> messages;
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
      messages.push_back(msg.message);
      if (translate) TranslateMessage(&msg);
    }
    const std::vector<UINT> expected = translate ? std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}
                                                 : std::vector<UINT>{WM_KEYDOWN, WM_KEYUP};
    EXPECT_EQ(messages, expected) << "translated: " << translate;
  }
}

TEST_F(ClassicWindow, DefaultPaintErasesWithTheClassBackground) {
  HWND hwnd = Make(WS_VISIBLE, 8, 4);
  ASSERT_NE(hwnd, nullptr);
  MSG msg;
  int paints = 0;
  // Each message is dispatched to RecordingProc and on to DefWindowProcA, which validates the
  // window, so a single WM_PAINT is expected. The cap of 5 bounds the loop if paint kept
  // returning.
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE) && paints < 5) {
    if (msg.message == WM_PAINT) ++paints;
    DispatchMessageA(&msg);  // DefWindowProc: WM_ERASEBKGND with COLOR_WINDOW, then validated
  }
  EXPECT_EQ(paints, 1);
  std::vector<BYTE> bgr(8 * 4 * 3);
  // The stride is 8 * 3 bytes, one 24-bit row of the 8-pixel-wide window. Every byte must be 0xFF,
  // the class's COLOR_WINDOW background.
  ASSERT_TRUE(KelReadWindowPixels(hwnd, bgr.data(), 8 * 3));
  for (BYTE b : bgr) ASSERT_EQ(b, 0xFF);
}

class PaintCountingWnd : public CWnd {
 public:
  // Counts OnPaint calls. The CPaintDC validates the window, so each invalidation gives one paint.
  int paints = 0;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    ++paints;
  }
};

TEST_F(ClassicWindow, RawAndObjectWindowsShareOneLoopAndFromHandleServesBoth) {
  HWND raw = Make(WS_VISIBLE);
  PaintCountingWnd object;
  ASSERT_TRUE(object.Create("object", 16, 16));
  object.ShowWindow(SW_SHOW);
  // For a CWnd window FromHandle returns the object itself. For a raw window it returns a wrapper
  // whose m_hWnd is that handle, the same wrapper on a second call. For null it returns null.
  EXPECT_EQ(CWnd::FromHandle(object.m_hWnd), &object);
  CWnd* temporary = CWnd::FromHandle(raw);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, raw);
  EXPECT_EQ(CWnd::FromHandle(raw), temporary);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  {
    // Painting the raw window through the wrapper validates it, so the loop below sees WM_PAINT
    // only for the object window.
    CPaintDC dc(CWnd::FromHandle(raw));  // paints the raw window: validates it
    EXPECT_NE(dc.m_hDC, nullptr);
  }
  MSG msg;
  std::vector<HWND> painted;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && painted.size() < 5) {
    if (msg.message == WM_PAINT) painted.push_back(msg.hwnd);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(painted, std::vector<HWND>{object.m_hWnd});
  EXPECT_EQ(object.paints, 1);
  object.DestroyWindow();
}

}  // namespace
