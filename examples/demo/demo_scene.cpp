// The demo's window: loading, the frame, the mouse and the commands.
#include "demo_scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace demo {
namespace {

// In fixed-clock mode each frame adds kFixedStep; otherwise the wall-clock step is capped at
// kLongestStep, so a stall of two seconds still moves the animation only 0.1 s.
constexpr double kFixedStep = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;
constexpr auto kStatusPeriod = std::chrono::milliseconds(250);
constexpr unsigned char kOpaque = 255;
// Two timer ids, told apart in OnTimer.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT kFramePeriod = 16;  // milliseconds: a little over 60 frames a second
constexpr int kNudgeStep = 8;      // pixels per arrow press (and per auto-repeat)

std::wstring Widen(const std::string& text) {
  // The first call counts the wide characters including the terminator, because the length is -1.
  // The resize drops it: "ufo" gives needed = 4 and a 3-character string.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (needed <= 0) {
    return std::wstring();
  }
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], needed);
  wide.resize(static_cast<size_t>(needed) - 1);
  return wide;
}

// The text overloads of AddSprite take a writable buffer; they only read it.
char* Text(std::string& text) { return &text[0]; }

}  // namespace

DemoWindow::DemoWindow() = default;

DemoWindow::~DemoWindow() {
  // The window goes first, so no message reaches a half-destroyed object.
  DestroyWindow();
}

bool DemoWindow::Open(const std::string& pictureFolder, int width, int height, const char* title) {
  // The size is stored first: LoadPictures checks the background's width against it, and
  // MakeSprites places the buttons from it.
  width_ = width;
  height_ = height;
  surface_.GdiInit();
  PictureFiles files;
  if (!WritePictures(pictureFolder, width, height, &files) || !LoadPictures(files)) {
    return false;
  }
  if (!surface_.Init(width, height)) {
    return false;
  }
  surface_.SetBackBitmap(&background_);
  surface_.DrawBack();
  if (!Create(title, width, height)) {
    return false;
  }
  MakeSprites();
  return true;
}

bool DemoWindow::LoadPictures(const PictureFiles& files) {
  background_.Init(Widen(files.background).c_str());
  ufo_.Init(Widen(files.ufo).c_str(), kKeyRed, kKeyGreen, kKeyBlue);
  fader_.Init(Widen(files.fader).c_str());
  overlayStrip_.Init(Widen(files.overlayStrip).c_str());
  // The bitmaps' Init results are not checked, so a zero width marks a failed load. The background
  // must also be exactly as wide as the window.
  bool ok = background_.GetWidth() == width_ && ufo_.GetWidth() > 0 && fader_.GetWidth() > 0 &&
            overlayStrip_.GetWidth() > 0;
  for (int i = 0; i < kOrbCount; ++i) {
    // Each load runs before `&& ok`, so one failure does not skip the loads after it.
    ok = orbs_[i].Init(files.orbs[i].c_str()) && ok;
  }
  for (int i = 0; i < 4; ++i) {
    ok = pauseLooks_[i].Init(files.pauseLooks[i].c_str()) && ok;
  }
  ok = star_.InitPicture(files.star.c_str()) && ok;
  font_.Init(13, L"DejaVu Sans", Gdiplus::FontStyleBold);
  smallFont_.Init(11, L"DejaVu Sans", Gdiplus::FontStyleBold);
  outlinePen_.Init(250, 230, 160, 1.0f, Gdiplus::DashStyleSolid);
  dashedPen_.Init(255, 255, 255, 1.0f, Gdiplus::DashStyleDash);
  overlayPen_.Init(255, 40, 40, 1.0f, Gdiplus::DashStyleSolid);
  hatch_.Init(Gdiplus::HatchStyleDiagonalCross, Gdiplus::Color(200, 250, 230, 160), Gdiplus::Color(90, 10, 20, 40));
  return ok;
}

void DemoWindow::MakeSprites() {
  backgroundSprite_.Init(&background_);
  hatchSprite_.Init(&hatch_);
  outlineSprite_.Init(&outlinePen_, 1);
  dashedSprite_.Init(&dashedPen_, 0);
  ufoSprite_.Init(&ufo_);
  faderSprite_.Init(&fader_);
  for (int i = 0; i < kOrbCount * 2; ++i) {
    // Six sprites share the three orb pictures: sprite 4 uses orb 4 % 3 = 1.
    orbSprites_[i].Init(&orbs_[i % kOrbCount]);
  }
  starSprite_.Init(&star_);
  const int buttonY = height_ - kButtonHeight - 20;
  // With a window 800 wide, pause sits at 800 - 264 - 36 = 500 and ends at 632; overlay sits at
  // 800 - 132 - 20 = 648, leaving a 16 px gap.
  pauseButton_.Init(this, kCommandPause, width_ - 2 * kButtonWidth - 36, buttonY, &pauseLooks_[0], &pauseLooks_[1],
                    &pauseLooks_[2], &pauseLooks_[3]);
  overlayButton_.Init(this, kCommandOverlay, width_ - kButtonWidth - 20, buttonY, &overlayStrip_, kStripFrames);
}

// The animation clock stops while paused; the measured frame rate does not.
void DemoWindow::Advance() {
  const auto now = std::chrono::steady_clock::now();
  double step = kFixedStep;
  if (!fixedClock_) {
    // The first frame steps 0, because lastPaint_ has no earlier paint to measure from.
    step = framesPainted_ == 0 ? 0.0 : std::chrono::duration<double>(now - lastPaint_).count();
    step = std::min(step, kLongestStep);
  }
  // lastPaint_ moves on while paused too, so resuming does not add the paused time as one step.
  lastPaint_ = now;
  if (!paused_) {
    time_ += step;
  }
}

void DemoWindow::AddScene() {
  const double t = time_;
  // Sprites are added bottom to top. The hatch and its outline share one rectangle, and the dashed
  // sprite's height of 0 makes it a horizontal line.
  surface_.AddSprite(&backgroundSprite_, 0, 0, kOpaque);
  const int panelY = height_ - 170;
  surface_.AddSprite(&hatchSprite_, 24, panelY, 300, 140, 0, 0, kOpaque);
  surface_.AddSprite(&outlineSprite_, 24, panelY, 300, 140, 0, 0, kOpaque);
  surface_.AddSprite(&dashedSprite_, 24, panelY - 16, width_ - 48, 0, 0, 0, kOpaque);

  const int ufoSpan = width_ + ufo_.GetWidth();
  // The saucer wraps over the window width plus its own width, starting fully off the left edge.
  // For a window 800 wide, t = 1 gives 140 - 96 = 44.
  const int ufoX = static_cast<int>(std::fmod(t * 140.0, ufoSpan)) - ufo_.GetWidth();
  surface_.AddSprite(&ufoSprite_, ufoX + nudgeX_, 70 + nudgeY_ + static_cast<int>(18 * std::sin(t * 2.0)), kOpaque);

  // A change of alpha alone does not make a sprite dirty; the host says so itself.
  const unsigned char fade = static_cast<unsigned char>(127.5 + 127.5 * std::sin(t * 1.3));
  // `fade` spans 0 to 255, truncated. lastFade_ starts at -1, so the first frame always marks the
  // sprite dirty.
  faderSprite_.SetRect(width_ - 170, 60, fade);
  if (fade != lastFade_) {
    faderSprite_.SetZang(1);
    lastFade_ = fade;
  }
  surface_.AddSprite(&faderSprite_);

  for (int i = 0; i < kOrbCount * 2; ++i) {
    const double phase = i * 1.7;
    // The x factor stays in [0.05, 0.95] of the free width, and y in [0.08, 0.92] of the upper 60
    // % of the window. Each orb has its own speeds and phase.
    const int x = static_cast<int>((width_ - kOrbSize) * (0.5 + 0.45 * std::sin(t * (0.5 + 0.13 * i) + phase)));
    const int y = static_cast<int>((height_ * 0.6) * (0.5 + 0.42 * std::cos(t * (0.7 + 0.09 * i) + phase * 2)));
    surface_.AddSprite(&orbSprites_[i], x, y, kOpaque);
  }
  // The PNG star drifts along a slow figure of eight over the sky and the orbs.
  const int starSpan = width_ - static_cast<int>(star_.GetWidth());
  // Subtracting the star's width keeps starX within 10 % to 90 % of the room left, so the star
  // never crosses the right edge.
  const int starX = static_cast<int>(starSpan * (0.5 + 0.4 * std::sin(t * 0.35)));
  const int starY = static_cast<int>(height_ * (0.3 + 0.15 * std::sin(t * 0.7)));
  surface_.AddSprite(&starSprite_, starX, starY, kOpaque);

  surface_.AddSprite(&pauseButton_);
  surface_.AddSprite(&overlayButton_);
  surface_.SetNowFont(&smallFont_);
  Gdiplus::Color white(255, 255, 255, 255);
  // The label texts follow the current state, so a toggle shows in the next frame.
  std::string pauseText = paused_ ? "Resume" : "Pause";
  surface_.AddSprite(&pauseLabel_, pauseButton_.GetX() + 40, pauseButton_.GetY() + 10,
                     LabelWidth(smallFont_, pauseText), 20, Text(pauseText), white, Gdiplus::StringAlignmentNear);
  std::string overlayText = overlay_ ? "Zang: on" : "Zang: off";
  surface_.AddSprite(&overlayLabel_, overlayButton_.GetX() + 42, overlayButton_.GetY() + 10,
                     LabelWidth(smallFont_, overlayText), 20, Text(overlayText), white, Gdiplus::StringAlignmentNear);
  AddStatusText();
}

// Frames per second and repainted share, refreshed four times a second so they stay readable.
int DemoWindow::LabelWidth(CKelFont& font, const std::string& text) {
  constexpr int kGuess = 86;  // where the platform cannot measure
  Gdiplus::Graphics* graphics = surface_.GetGraphics();
  // Falls back to kGuess when no graphics are bound, the font is missing or measuring fails.
  if (graphics == nullptr || font.GetFont() == nullptr) return kGuess;
  // Widening each char by itself is correct only for ASCII.
  const std::wstring wide(text.begin(), text.end());  // the labels are ASCII
  Gdiplus::RectF box;
  if (graphics->MeasureString(wide.c_str(), -1, font.GetFont(), Gdiplus::PointF(0, 0), &box) != Gdiplus::Ok) {
    return kGuess;
  }
  return static_cast<int>(std::ceil(box.Width));
}

void DemoWindow::AddStatusText() {
  const auto now = std::chrono::steady_clock::now();
  // Every frame is counted, but the text is rebuilt only on the first call or once 250 ms have
  // passed.
  ++framesSinceStatus_;
  const double elapsed = std::chrono::duration<double>(now - lastStatus_).count();
  if (status_.empty() || now - lastStatus_ >= kStatusPeriod) {
    // The first rebuild keeps the rate at 0, since lastStatus_ still holds its default time.
    // Later, 15 frames over 0.25 s gives 60.0.
    if (!status_.empty() && elapsed > 0.0) {
      framesPerSecond_ = framesSinceStatus_ / elapsed;
    }
    char line[128];
    // snprintf truncates to the 128-byte buffer.
    std::snprintf(line, sizeof line, "%.1f frames/s   %.1f %% repainted%s", framesPerSecond_,
                  repaintedShare_ * 100.0, paused_ ? "   (paused)" : "");
    status_ = line;
    lastStatus_ = now;
    framesSinceStatus_ = 0;
  }
  surface_.SetNowFont(&font_);
  Gdiplus::Color text(255, 255, 255, 255);
  Gdiplus::Color shadow(255, 0, 0, 0);
  surface_.AddSprite(&statusText_, &statusShadow_, 16, 12, 520, 26, Text(status_), text, shadow,
                     Gdiplus::StringAlignmentNear);
}

// The dirty rectangles never meet, so their areas add up without counting a pixel twice.
void DemoWindow::MeasureFrame() {
  double dirty = 0.0;
  for (const CKelRect& r : surface_.zangList.rectList) {
    // Each rectangle is clipped to the surface before its area counts. One 100 x 50 rectangle on
    // 800 x 600 gives 5000 / 480000, shown as "1.0 % repainted".
    const int x0 = std::max(0, r.X), y0 = std::max(0, r.Y);
    const int x1 = std::min(width_, r.X + r.Width), y1 = std::min(height_, r.Y + r.Height);
    if (x1 > x0 && y1 > y0) {
      dirty += static_cast<double>(x1 - x0) * (y1 - y0);
    }
  }
  // A zero-sized window reports 0 instead of dividing by zero.
  repaintedShare_ = width_ > 0 && height_ > 0 ? dirty / (static_cast<double>(width_) * height_) : 0.0;
}

// The back buffer holds the scene without outlines, so copying the outline strips from it
// to the window removes the last frame's overlay.
void DemoWindow::EraseOutlines(CPaintDC& dc) {
  // Without a back buffer nothing is erased, and outlines_ keeps the old rectangles.
  CDC* memDC = surface_.GetMemDC();
  if (memDC == nullptr) {
    return;
  }
  for (const CKelRect& r : outlines_) {
    // Four 1-pixel strips per rectangle (top, bottom, left, right) match exactly the pixels
    // DrawOutlines covered.
    dc.BitBlt(r.X, r.Y, r.Width, 1, memDC, r.X, r.Y, SRCCOPY);
    dc.BitBlt(r.X, r.Y + r.Height - 1, r.Width, 1, memDC, r.X, r.Y + r.Height - 1, SRCCOPY);
    dc.BitBlt(r.X, r.Y, 1, r.Height, memDC, r.X, r.Y, SRCCOPY);
    dc.BitBlt(r.X + r.Width - 1, r.Y, 1, r.Height, memDC, r.X + r.Width - 1, r.Y, SRCCOPY);
  }
  // Cleared here and refilled by DrawOutlines. With the overlay off, the last outlines are erased
  // once and the list stays empty.
  outlines_.clear();
}

void DemoWindow::DrawOutlines(CPaintDC& dc) {
  Gdiplus::Graphics window(dc.GetSafeHdc());
  for (const CKelRect& r : surface_.zangList.rectList) {
    if (r.Width > 0 && r.Height > 0) {
      // GDI+ draws a rectangle one pixel wider and taller than given, so the - 1 keeps the outline
      // inside the dirty rectangle.
      window.DrawRectangle(overlayPen_.GetPen(), r.X, r.Y, r.Width - 1, r.Height - 1);
      outlines_.push_back(r);
    }
  }
}

void DemoWindow::OnPaint() {
  CPaintDC dc(this);
  // The order matters. Bind the context, advance the clock, open the frame, add and draw the
  // scene, then read the dirty list before the window-only outlines are erased and redrawn.
  surface_.InitGraphics(&dc);
  Advance();
  surface_.InitSprite();
  AddScene();
  surface_.DrawSprite();
  MeasureFrame();
  EraseOutlines(dc);
  if (overlay_) {
    DrawOutlines(dc);
  }
  // Counted last, so Advance sees 0 on the very first paint.
  ++framesPainted_;
}

void DemoWindow::RepaintIfChanged(int result, CKelSprite* before, CKelButton& button) {
  // Repaints when the handler reports a change, or when the button now shows a different sprite
  // (its look changed).
  if (result != 0 || button.GetSprite() != before) {
    Invalidate(FALSE);
  }
}

void DemoWindow::OnMouseMove(UINT, CPoint point) {
  // Ask for WM_MOUSELEAVE, so a button under the pointer loses its hover look when the
  // pointer leaves the window without crossing the button's edge first.
  if (!leaveTracked_) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
    // The leave request is one-shot. OnMouseLeave clears leaveTracked_, so the next move asks
    // again.
    leaveTracked_ = TrackMouseEvent(&track) != FALSE;
  }
  // Both buttons see every event and judge the point themselves.
  for (CKelButton* button : {&pauseButton_, &overlayButton_}) {
    CKelSprite* before = button->GetSprite();
    RepaintIfChanged(button->OnMouseMove(point.x, point.y), before, *button);
  }
}

void DemoWindow::OnLButtonDown(UINT, CPoint point) {
  for (CKelButton* button : {&pauseButton_, &overlayButton_}) {
    CKelSprite* before = button->GetSprite();
    RepaintIfChanged(button->OnMouseDown(point.x, point.y), before, *button);
  }
}

// The command handler runs inside OnMouseUp; the buttons are left alone after it.
void DemoWindow::OnLButtonUp(UINT, CPoint point) {
  for (CKelButton* button : {&pauseButton_, &overlayButton_}) {
    CKelSprite* before = button->GetSprite();
    RepaintIfChanged(button->OnMouseUp(point.x, point.y), before, *button);
  }
}

// A point no button covers: the buttons' hover look goes, as on a move off them.
void DemoWindow::OnMouseLeave() {
  leaveTracked_ = false;
  for (CKelButton* button : {&pauseButton_, &overlayButton_}) {
    CKelSprite* before = button->GetSprite();
    // INT_MIN lies outside any button.
    RepaintIfChanged(button->OnMouseMove(INT_MIN, INT_MIN), before, *button);
  }
}

void DemoWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT) {
  // Auto-repeat counts multiply the step, so 3 repeats move 24 px. A count of 0 is treated as 1.
  const int step = kNudgeStep * static_cast<int>(std::max(nRepCnt, 1u));
  switch (nChar) {
    case VK_SPACE:
      SetPaused(!paused_);
      break;
    case VK_ESCAPE:
      // Returns so that no repaint is requested for a destroyed window.
      DestroyWindow();
      return;
    case VK_F11:
      fullscreen_ = !fullscreen_;
      KelSetFullscreen(GetSafeHwnd(), fullscreen_ ? TRUE : FALSE);
      return;
    case VK_LEFT:
      nudgeX_ -= step;
      break;
    case VK_RIGHT:
      nudgeX_ += step;
      break;
    case VK_UP:
      nudgeY_ -= step;
      break;
    case VK_DOWN:
      nudgeY_ += step;
      break;
    default:
      // Other keys change nothing and cause no repaint.
      return;
  }
  Invalidate(FALSE);
}

void DemoWindow::StartFrameTimer() {
  // Remembered even while paused, so SetPaused can start the timer on resume.
  frameTimer_ = true;
  if (!paused_) SetTimer(kFrameTimer, kFramePeriod, nullptr);
}

void DemoWindow::CloseAfter(int seconds) { SetTimer(kCloseTimer, static_cast<UINT>(seconds) * 1000u, nullptr); }

// The frame timer runs only while something moves: a paused demo waits for input.
void DemoWindow::SetPaused(bool paused) {
  paused_ = paused;
  if (frameTimer_) {
    if (paused_) {
      KillTimer(kFrameTimer);
    } else {
      SetTimer(kFrameTimer, kFramePeriod, nullptr);
    }
  }
  Invalidate(FALSE);
}

void DemoWindow::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kCloseTimer) {
    DestroyWindow();
  } else if (nIDEvent == kFrameTimer && !paused_) {
    Invalidate(FALSE);
  }
}

BOOL DemoWindow::OnCommand(WPARAM wParam, LPARAM) {
  // The command id is the low word. Unknown ids return FALSE for default handling.
  switch (LOWORD(wParam)) {
    case kCommandPause:
      SetPaused(!paused_);
      break;
    case kCommandOverlay:
      overlay_ = !overlay_;
      break;
    default:
      return FALSE;
  }
  Invalidate(FALSE);
  return TRUE;
}

}  // namespace demo
