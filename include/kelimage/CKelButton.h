#pragma once
// CKelButton: a push button drawn as one of four sprites (normal, hover, pressed, disabled).
// The host forwards mouse events; a press and a release on the button send WM_COMMAND
// (wParam the command identifier, lParam 0) synchronously to the parent window.
#include <kelimage/CKelSprite.h>
#include <kelimage/KelExport.h>

class CWnd;
class CKelTga;
class CKelBitmap;

class KEL_API CKelButton {
 public:
  CKelButton();
  CKelButton(const CKelButton& other);
  ~CKelButton();
  CKelButton& operator=(const CKelButton& other);

  void Init(CWnd* parent, int commandId, int x, int y, CKelTga* normal, CKelTga* hover, CKelTga* pressed,
            CKelTga* disabled);
  void Init(CWnd* parent, int commandId, int x, int y, CKelBitmap* normal, CKelBitmap* hover,
            CKelBitmap* pressed, CKelBitmap* disabled);
  void Init(CWnd* parent, int commandId, int x, int y, CKelTga* frames, int frameCount);
  void Init(CWnd* parent, int commandId, int x, int y, CKelBitmap* frames, int frameCount);

  void Enable(int enable);
  void Show(int show);
  CKelSprite* GetSprite();
  int GetX();
  int GetY();
  int GetWidth();
  int GetHeight();
  int GetEnable();
  int GetShow();

  int OnMouseMove(int x, int y);
  int OnMouseDown(int x, int y);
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
