#pragma once
// CKelColor: an opaque red-green-blue value.
#include <kelimage/KelExport.h>

class KEL_API CKelColor {
 public:
  CKelColor();
  CKelColor(unsigned char red, unsigned char green, unsigned char blue);
  ~CKelColor();
  CKelColor& operator=(const CKelColor& other);

  void Init(unsigned char red, unsigned char green, unsigned char blue);
  unsigned char GetR();
  unsigned char GetG();
  unsigned char GetB();

 private:
  unsigned char red;
  unsigned char green;
  unsigned char blue;
};
