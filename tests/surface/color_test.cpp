// CKelColor: a plain value that reads back what it was given.
#include <gtest/gtest.h>

#include <kelimage/CKelColor.h>

TEST(CKelColor, ReadsBackWhatItHolds) {
  CKelColor color;
  EXPECT_EQ(color.GetR(), 0);
  EXPECT_EQ(color.GetG(), 0);
  EXPECT_EQ(color.GetB(), 0);
  color.Init(10, 20, 30);
  EXPECT_EQ(color.GetR(), 10);
  EXPECT_EQ(color.GetG(), 20);
  EXPECT_EQ(color.GetB(), 30);
  CKelColor copy;
  copy = color;
  EXPECT_EQ(copy.GetB(), 30);
}
