// CKelGraphics: construction, copying, destruction and the plain getters.
//
// Ownership: the bitmap section, header, background buffer, memory DC and GDI+ drawing object
// each sit in a shared owner; the raw members are views of them. A copy shares every owner, so
// whichever surface lets go last releases the object, exactly once.
#include <kelimage/CKelGraphics.h>

CKelGraphics::CKelGraphics()
    : gdiplusToken(0),
      graphics(nullptr),
      dibSection(nullptr),
      memDC(nullptr),
      paintDC(nullptr),
      bits(nullptr),
      backBuffer(nullptr),
      bitmapInfo(nullptr),
      stride(0),
      width(0),
      height(0),
      bitCount(24),
      sortCounter(0),
      nowFont(nullptr),
      scene(&spriteList) {}

CKelGraphics::CKelGraphics(HDC hdc) : CKelGraphics() { InitGraphics(hdc); }

// Made empty and then assigned, so that its scene bookkeeping belongs to this surface.
CKelGraphics::CKelGraphics(const CKelGraphics& other) : CKelGraphics() { *this = other; }

// Member-wise: the target drops its shares of what it held (released if it held the last one)
// and shares the source's objects; self-assignment changes nothing.
CKelGraphics& CKelGraphics::operator=(const CKelGraphics& other) = default;

// Releases in the order: drawing object, memory DC, header, background buffer, bitmap section.
CKelGraphics::~CKelGraphics() {
  graphicsOwner.reset();
  memDCOwner.reset();
  bitmapInfoOwner.reset();
  backBufferOwner.reset();
  sectionOwner.reset();
}

unsigned long CKelGraphics::GetWidth() { return static_cast<unsigned long>(width); }
unsigned long CKelGraphics::GetHeight() { return static_cast<unsigned long>(height); }
HBITMAP CKelGraphics::GetBitmap() { return dibSection; }
CDC* CKelGraphics::GetMemDC() { return memDC; }
Gdiplus::Graphics* CKelGraphics::GetGraphics() { return graphics; }
void CKelGraphics::SetNowFont(CKelFont* font) { nowFont = font; }
