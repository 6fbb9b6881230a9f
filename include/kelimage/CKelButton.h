#pragma once
// CKelButton: a push button drawn as one of four sprites (normal, hover, pressed, disabled).
// The host forwards mouse events; a press and a release on the button send WM_COMMAND
// (wParam the command identifier, lParam 0) synchronously to the parent window.
#include <kelimage/CKelSprite.h>
#include <kelimage/KelExport.h>

class CWnd;
class CKelTga;
class CKelBitmap;

/// A push button drawn as one of four sprites (normal, hover, pressed, disabled) that the host
/// adds each frame with CKelGraphics::AddSprite(CKelButton*). The host forwards its window's
/// mouse events; a press and a release on the button send WM_COMMAND (wParam the command
/// identifier, lParam 0) synchronously to the parent window. The button owns its four sprites;
/// the pictures and the parent window belong to the host and must outlive it.
class KEL_API CKelButton {
 public:
  /// No looks and an empty hit area: it never reacts. Enabled, shown, state normal.
  CKelButton();
  /// A copy that notifies the same window with the same identifier and shows the same pictures.
  CKelButton(const CKelButton& other);
  /// Destroys the four sprites; releases nothing else.
  ~CKelButton();
  /// Copies the looks, place, flags, window and identifier.
  CKelButton& operator=(const CKelButton& other);

  /// Gives the button four TGA looks placed at (x, y); the hit area takes the normal picture's
  /// size. A null disabled picture keeps the earlier disabled look; a null one among the first
  /// three makes that look empty (a null normal picture: an empty hit area). Keeps the state
  /// and the flags.
  void Init(CWnd* parent, int commandId, int x, int y, CKelTga* normal, CKelTga* hover, CKelTga* pressed,
            CKelTga* disabled);
  /// The same with four bitmaps.
  void Init(CWnd* parent, int commandId, int x, int y, CKelBitmap* normal, CKelBitmap* hover,
            CKelBitmap* pressed, CKelBitmap* disabled);
  /// Gives the button its looks from one TGA picture that holds 3 (normal, hover, pressed) or 4
  /// (and disabled) frames stacked top to bottom, each height / frameCount rows high. A count of
  /// 0 or less gives empty looks and an empty hit area.
  void Init(CWnd* parent, int commandId, int x, int y, CKelTga* frames, int frameCount);
  /// The same with one bitmap of frames.
  void Init(CWnd* parent, int commandId, int x, int y, CKelBitmap* frames, int frameCount);

  /// Enables (non-zero) or disables (0) the button. Disabled, it shows its disabled look and
  /// the mouse operations do nothing; its state is kept.
  void Enable(int enable);
  /// Shows (non-zero) or hides (0) the button. Hidden, GetSprite() is null and the mouse
  /// operations do nothing.
  void Show(int show);
  /// The sprite to put on the surface now: null when hidden, the disabled look when disabled,
  /// else the look of the current state. Owned by the button.
  CKelSprite* GetSprite();
  /// Left edge of the hit area.
  int GetX();
  /// Top edge of the hit area.
  int GetY();
  /// Width of the hit area.
  int GetWidth();
  /// Height of the hit area.
  int GetHeight();
  /// The enabled flag as given to Enable().
  int GetEnable();
  /// The shown flag as given to Show().
  int GetShow();

  /// The pointer moved to (x, y). Returns 1 when that turned the button from normal to hover
  /// (repaint); moving off drops hover or pressed back to normal and returns 0. The hit area is
  /// half-open: x < GetX() + GetWidth(), y < GetY() + GetHeight().
  int OnMouseMove(int x, int y);
  /// A press at (x, y). Returns 1, state pressed, when it hit the button.
  int OnMouseDown(int x, int y);
  /// A release at (x, y). After a press on the button, a release on it sets the state back to
  /// normal, sends WM_COMMAND to the parent (nothing when the parent is null or gone) and returns
  /// 1; otherwise returns 0. The parent's handler has run when it returns.
  int OnMouseUp(int x, int y);

 private:
  // Both picture kinds share one implementation of each Init form.
  template <class Picture>
  void InitFromPictures(CWnd* parent, int id, int x, int y, Picture* const (&pictures)[4]);
  template <class Picture>
  void InitFromFrames(CWnd* parent, int id, int x, int y, Picture* frames, int frameCount);
  int Reacts() const;
  int IsOn(int x, int y) const;
  void SendCommand() const;

  CKelSprite sprites[4];
  int state;
  int hitX;
  int hitY;
  int hitWidth;
  int hitHeight;
  int enabled;
  int commandId;
  CWnd* parentWnd;
  int shown;
};
