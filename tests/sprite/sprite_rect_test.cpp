// CKelSpriteRect: the placement record and its Zang rule.
#include <gtest/gtest.h>

#include <kelimage/CKelSpriteRect.h>

namespace {

// Compares the whole rectangle in one check and, on failure, prints the actual X, Y, Width and
// Height.
void ExpectRect(const CKelRect& r, int x, int y, int w, int h) {
  EXPECT_EQ(CKelRect(x, y, w, h), r) << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
}

// A fresh record holds all-zero rectangles and source offsets, yet already reports Zang as 1.
TEST(SpriteRect, StartsEmptyAndZang) {
  CKelSpriteRect r;
  ExpectRect(*r.GetOldRect(), 0, 0, 0, 0);
  ExpectRect(*r.GetNewRect(), 0, 0, 0, 0);
  EXPECT_EQ(1, r.IsZang());
  EXPECT_EQ(0, r.GetSrcX());
  EXPECT_EQ(0, r.GetSrcY());
}

// SetNewRect sets Zang to 1 only when one of its six arguments differs from the stored values, and
// to 0 otherwise; oldRect takes the previous newRect only on such a change.
TEST(SpriteRect, ZangIsSetExactlyByAnEffectiveChange) {
  CKelSpriteRect r;
  r.SetNewRect(0, 0, 0, 0, 0, 0);  // nothing changes: clears the initial Zang
  EXPECT_EQ(0, r.IsZang());
  r.SetNewRect(1, 2, 3, 4, 0, 0);
  EXPECT_EQ(1, r.IsZang());
  ExpectRect(*r.GetOldRect(), 0, 0, 0, 0);
  r.SetNewRect(1, 2, 3, 4, 0, 0);  // the same again clears it and keeps oldRect
  EXPECT_EQ(0, r.IsZang());
  ExpectRect(*r.GetOldRect(), 0, 0, 0, 0);
  // A Zang set by hand does not survive: an unchanged SetNewRect still writes 0.
  r.SetZang(1);
  r.SetNewRect(1, 2, 3, 4, 0, 0);
  EXPECT_EQ(0, r.IsZang());
  // A new source offset alone counts as a change and copies newRect into oldRect.
  r.SetNewRect(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(1, r.IsZang());
  ExpectRect(*r.GetOldRect(), 1, 2, 3, 4);
  ExpectRect(*r.GetNewRect(), 1, 2, 3, 4);
  EXPECT_EQ(5, r.GetSrcX());
  EXPECT_EQ(6, r.GetSrcY());
  EXPECT_EQ(1, r.GetX());
  EXPECT_EQ(2, r.GetY());
  EXPECT_EQ(3, r.GetWidth());
  EXPECT_EQ(4, r.GetHeight());
}

// Each pass moves one of the six arguments by 10 (for example the width from 3 to 13); that alone
// sets Zang, and oldRect takes the first placement 1, 2, 3, 4.
TEST(SpriteRect, EachFieldAloneIsAChange) {
  const int base[6] = {1, 2, 3, 4, 5, 6};
  for (int field = 0; field < 6; ++field) {
    CKelSpriteRect r;
    r.SetNewRect(base[0], base[1], base[2], base[3], base[4], base[5]);
    int v[6] = {1, 2, 3, 4, 5, 6};
    v[field] += 10;
    r.SetNewRect(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(1, r.IsZang()) << field;
    ExpectRect(*r.GetOldRect(), 1, 2, 3, 4);
  }
}

// Assignment carries oldRect, newRect, Zang and both source offsets.
TEST(SpriteRect, AssignmentCopiesAllFive) {
  CKelSpriteRect a;
  a.SetNewRect(1, 2, 3, 4, 0, 0);
  a.SetNewRect(5, 6, 7, 8, 9, 10);
  CKelSpriteRect b;
  b = a;
  ExpectRect(*b.GetOldRect(), 1, 2, 3, 4);
  ExpectRect(*b.GetNewRect(), 5, 6, 7, 8);
  EXPECT_EQ(1, b.IsZang());
  EXPECT_EQ(9, b.GetSrcX());
  EXPECT_EQ(10, b.GetSrcY());
}

}  // namespace
