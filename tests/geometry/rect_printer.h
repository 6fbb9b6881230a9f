#pragma once
// Prints rectangles as (X, Y, Width, Height) in test messages.
#include <ostream>

#include <kelimage/CKelRect.h>

inline std::ostream& operator<<(std::ostream& os, const CKelRect& r) {
  return os << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ")";
}
