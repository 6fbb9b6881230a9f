// CKelColor: a plain value; nothing to release.
#include <kelimage/CKelColor.h>

// Starts as black, with all three channels zero.
CKelColor::CKelColor() : red(0), green(0), blue(0) {}

CKelColor::CKelColor(unsigned char r, unsigned char g, unsigned char b) : red(r), green(g), blue(b) {}

CKelColor::~CKelColor() = default;

CKelColor& CKelColor::operator=(const CKelColor& other) = default;

// Overwrites the channels in place; a colour holds nothing to release, so re-initialising needs no
// cleanup.
void CKelColor::Init(unsigned char r, unsigned char g, unsigned char b) {
  red = r;
  green = g;
  blue = b;
}

// Each getter returns its channel as stored; LookInto packs the three as 0xRRGGBB.
unsigned char CKelColor::GetR() { return red; }
unsigned char CKelColor::GetG() { return green; }
unsigned char CKelColor::GetB() { return blue; }
