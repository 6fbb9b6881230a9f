#pragma once
// The demo's window: a host of KelImage written the usual way. Its paint handler binds the
// surface to the paint context, opens a frame, adds the scene bottom to top and redraws; its
// mouse handlers forward to the two image buttons; its command handler reacts to their clicks.
// Keys: Space pauses, Escape closes, the arrows move the saucer. In a window the frames come
// from a 60 Hz timer, which stops while the animation is paused, so a paused demo sleeps.
//
// The scene: a background picture, a hatch panel with a pen outline, a dashed line, a colour-
// keyed saucer, a bitmap fading with a constant alpha, soft TGA orbs, two buttons with labels,
// and a status text (frames per second, share of the surface repainted) with a drop shadow.
// The overlay button outlines each frame's dirty rectangles on the window itself, after the
// scene was presented, so the back buffer always holds the scene alone.
#include <chrono>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "demo_pictures.h"

namespace demo {

constexpr int kCommandPause = 1001;
constexpr int kCommandOverlay = 1002;

class DemoWindow : public CWnd {
 public:
  DemoWindow();
  ~DemoWindow() override;

  // Writes the pictures into `pictureFolder`, loads them, sizes the surface and makes the
  // window (still hidden). False when a picture cannot be written or the window not made.
  bool Open(const std::string& pictureFolder, int width, int height, const char* title);

  // Fixed clock: every frame advances the animation by 1/60 s (headless runs, tests).
  // Otherwise the animation follows the wall clock. Either way the caller asks for frames.
  void UseFixedClock(bool fixed) { fixedClock_ = fixed; }

  // Frames at about 60 per second from a window timer (the frame limiter of a real window).
  void StartFrameTimer();
  // Closes the window after the given time.
  void CloseAfter(int seconds);
  void SetPaused(bool paused);

  bool IsPaused() const { return paused_; }
  // How far the arrows have moved the saucer from its path.
  int SaucerNudgeX() const { return nudgeX_; }
  int SaucerNudgeY() const { return nudgeY_; }
  bool IsOverlayOn() const { return overlay_; }
  int FramesPainted() const { return framesPainted_; }
  // Dirty area of the last frame over the surface's area, in [0, 1].
  double RepaintedShare() const { return repaintedShare_; }
  CKelGraphics& Surface() { return surface_; }
  CKelButton& PauseButton() { return pauseButton_; }
  CKelButton& OverlayButton() { return overlayButton_; }
  // The outlines drawn on the window in the last frame (empty while the overlay is off).
  const std::vector<CKelRect>& Outlines() const { return outlines_; }

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  bool LoadPictures(const PictureFiles& files);
  void MakeSprites();
  void Advance();
  void AddScene();
  void AddStatusText();
  void MeasureFrame();
  void EraseOutlines(CPaintDC& dc);
  void DrawOutlines(CPaintDC& dc);
  // Repaints when a mouse operation reported a change or the button's look changed.
  void RepaintIfChanged(int result, CKelSprite* before, CKelButton& button);

  CKelGraphics surface_;
  int width_ = 0;
  int height_ = 0;

  CKelBitmap background_;
  CKelTga orbs_[kOrbCount];
  CKelTga star_;  // a PNG with per-pixel alpha (pictures/glow_star.png), read by InitPicture
  CKelBitmap ufo_;
  CKelBitmap fader_;
  CKelTga pauseLooks_[4];
  CKelBitmap overlayStrip_;
  CKelFont font_;
  CKelFont smallFont_;
  CKelPen outlinePen_;
  CKelPen dashedPen_;
  CKelPen overlayPen_;
  CKelBrush hatch_;

  CKelSprite backgroundSprite_;
  CKelSprite hatchSprite_;
  CKelSprite outlineSprite_;
  CKelSprite dashedSprite_;
  CKelSprite ufoSprite_;
  CKelSprite faderSprite_;
  CKelSprite orbSprites_[kOrbCount * 2];
  CKelSprite starSprite_;
  CKelSprite statusText_;
  CKelSprite statusShadow_;
  CKelSprite pauseLabel_;
  CKelSprite overlayLabel_;
  CKelButton pauseButton_;
  CKelButton overlayButton_;

  bool paused_ = false;
  bool fullscreen_ = false;
  // A label's width: its text measured in the font (MeasureString), so no letter wraps away.
  int LabelWidth(CKelFont& font, const std::string& text);
  bool frameTimer_ = false;
  bool leaveTracked_ = false;
  int nudgeX_ = 0;
  int nudgeY_ = 0;
  bool overlay_ = false;
  bool fixedClock_ = false;
  double time_ = 0.0;
  int lastFade_ = -1;
  int framesPainted_ = 0;
  double repaintedShare_ = 0.0;
  double framesPerSecond_ = 0.0;
  std::string status_;
  std::chrono::steady_clock::time_point lastPaint_{};
  std::chrono::steady_clock::time_point lastStatus_{};
  int framesSinceStatus_ = 0;
  std::vector<CKelRect> outlines_;
};

}  // namespace demo
