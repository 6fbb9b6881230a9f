// CKelButton: its looks, its place and its flags.
//
// Guarantees:
// - sprites[0..2] are the normal, hover and pressed looks, sprites[3] the disabled look; all
//   are placed at the button's position. A look whose picture is null is a sprite of no kind,
//   which the scene keeps without drawing anything.
// - The hit area takes the size of the normal picture (four-picture forms) or of one frame
//   (frame-strip forms). A null or empty picture, or a frame count of 0 or less, leaves it
//   empty, so the button never reacts to the mouse; nothing is ever divided by zero.
// - Init replaces looks, place, window and command identifier, and keeps the state and both
//   flags.
#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelButton.h>
#include <kelimage/CKelTga.h>

namespace {

constexpr unsigned char kOpaque = 255;
constexpr int kLookCount = 4;
constexpr int kDisabledLook = 3;

// TGA sizes are 16-bit in the file, so they always fit an int.
int PictureWidth(CKelTga* picture) { return picture ? static_cast<int>(picture->GetWidth()) : 0; }
int PictureHeight(CKelTga* picture) { return picture ? static_cast<int>(picture->GetHeight()) : 0; }
int PictureWidth(CKelBitmap* picture) { return picture ? picture->GetWidth() : 0; }
int PictureHeight(CKelBitmap* picture) { return picture ? picture->GetHeight() : 0; }

}  // namespace

CKelButton::CKelButton()
    : state(0), hitX(0), hitY(0), hitWidth(0), hitHeight(0), enabled(1), commandId(0), parentWnd(nullptr),
      shown(1) {}

CKelButton::CKelButton(const CKelButton& other) = default;

CKelButton::~CKelButton() = default;

CKelButton& CKelButton::operator=(const CKelButton& other) = default;

// Each look is placed at (x, y) at its own picture's size; a missing disabled picture leaves
// the disabled look as it was.
template <class Picture>
void CKelButton::InitFromPictures(CWnd* parent, int id, int x, int y, Picture* const (&pictures)[4]) {
  commandId = id;
  parentWnd = parent;
  for (int k = 0; k < kLookCount; ++k) {
    if (k == kDisabledLook && pictures[k] == nullptr) {
      break;
    }
    sprites[k].Init(pictures[k]);
    sprites[k].SetRect(x, y, kOpaque);
  }
  hitX = x;
  hitY = y;
  hitWidth = PictureWidth(pictures[0]);
  hitHeight = PictureHeight(pictures[0]);
}

// The picture holds the looks as frames of f = h / n rows stacked from the top: normal,
// hover, pressed and, when n is 4, disabled. Rows below n x f are never shown. With n <= 0
// there are no frames: the three looks become empty and the hit area has no height.
template <class Picture>
void CKelButton::InitFromFrames(CWnd* parent, int id, int x, int y, Picture* frames, int frameCount) {
  commandId = id;
  parentWnd = parent;
  const int width = PictureWidth(frames);
  const int height = PictureHeight(frames);
  const int frameHeight = frameCount > 0 ? height / frameCount : 0;
  Picture* const lookPicture = frameCount > 0 ? frames : nullptr;
  for (int k = 0; k < kDisabledLook; ++k) {
    sprites[k].Init(lookPicture);
    if (lookPicture == nullptr) {
      sprites[k].SetRect(x, y, kOpaque);
    } else {
      sprites[k].SetRect(x, y, width, frameHeight, 0, k * frameHeight, kOpaque);
    }
  }
  if (frameCount == kLookCount) {
    sprites[kDisabledLook].Init(frames);
    sprites[kDisabledLook].SetRect(x, y, width, frameHeight, 0, kDisabledLook * frameHeight, kOpaque);
  }
  hitX = x;
  hitY = y;
  hitWidth = width;
  hitHeight = frameHeight;
}

void CKelButton::Init(CWnd* parent, int id, int x, int y, CKelTga* normal, CKelTga* hover, CKelTga* pressed,
                      CKelTga* disabled) {
  CKelTga* const pictures[kLookCount] = {normal, hover, pressed, disabled};
  InitFromPictures(parent, id, x, y, pictures);
}

void CKelButton::Init(CWnd* parent, int id, int x, int y, CKelBitmap* normal, CKelBitmap* hover,
                      CKelBitmap* pressed, CKelBitmap* disabled) {
  CKelBitmap* const pictures[kLookCount] = {normal, hover, pressed, disabled};
  InitFromPictures(parent, id, x, y, pictures);
}

void CKelButton::Init(CWnd* parent, int id, int x, int y, CKelTga* frames, int frameCount) {
  InitFromFrames(parent, id, x, y, frames, frameCount);
}

void CKelButton::Init(CWnd* parent, int id, int x, int y, CKelBitmap* frames, int frameCount) {
  InitFromFrames(parent, id, x, y, frames, frameCount);
}

void CKelButton::Enable(int enable) { enabled = enable; }

void CKelButton::Show(int show) { shown = show; }

// Hidden: nothing to add. Disabled: the disabled look whatever the state, which freezes.
CKelSprite* CKelButton::GetSprite() {
  if (shown == 0) {
    return nullptr;
  }
  if (enabled == 0) {
    return &sprites[kDisabledLook];
  }
  return &sprites[state];
}

int CKelButton::GetX() { return hitX; }
int CKelButton::GetY() { return hitY; }
int CKelButton::GetWidth() { return hitWidth; }
int CKelButton::GetHeight() { return hitHeight; }
int CKelButton::GetEnable() { return enabled; }
int CKelButton::GetShow() { return shown; }
