#pragma once
// CKelColor: an opaque red-green-blue value.
#include <kelimage/KelExport.h>

/// An opaque red-green-blue colour, used by colour-fill sprites. A plain value: it owns
/// nothing and copies freely.
class KEL_API CKelColor {
 public:
  /// Black (0, 0, 0).
  CKelColor();
  /// The given channels.
  CKelColor(unsigned char red, unsigned char green, unsigned char blue);
  /// Does nothing.
  ~CKelColor();
  /// Copies the three channels.
  CKelColor& operator=(const CKelColor& other);

  /// Sets the three channels.
  void Init(unsigned char red, unsigned char green, unsigned char blue);
  /// The red channel.
  unsigned char GetR();
  /// The green channel.
  unsigned char GetG();
  /// The blue channel.
  unsigned char GetB();

 private:
  unsigned char red;
  unsigned char green;
  unsigned char blue;
};
