// The surface's button overload: lists whichever look the button names for now.
#include <kelimage/CKelButton.h>
#include <kelimage/CKelGraphics.h>

// A hidden button names no sprite, so it changes neither the list, the keys nor the dirty list.
void CKelGraphics::AddSprite(CKelButton* button) {
  if (button == nullptr) {
    return;
  }
  AddSprite(button->GetSprite());
}
