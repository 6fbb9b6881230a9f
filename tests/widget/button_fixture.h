#pragma once
// Pictures for the button tests, and a way to see any of a button's four looks from outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <kelimage/CKelButton.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelTga.h>

#include "support/image_files.h"

namespace widgettest {

class ButtonPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = keltest::MakeTempDir("widget");
    ASSERT_TRUE(strip4.Init(WriteStrip(30, 160).c_str()));
    ASSERT_TRUE(normal.Init(WriteStrip(30, 40).c_str()));
    ASSERT_TRUE(hover.Init(WriteStrip(20, 20).c_str()));
    ASSERT_TRUE(pressed.Init(WriteStrip(25, 25).c_str()));
    ASSERT_TRUE(disabled.Init(WriteStrip(10, 10).c_str()));
  }
  void TearDown() override { keltest::RemoveTree(dir); }

  // A TGA picture whose rows are numbered in their blue byte.
  std::string WriteStrip(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(y), 0x80, 0x40, 0xff});
      }
    }
    const std::string path = dir + "/strip" + std::to_string(counter++) + ".tga";
    keltest::WriteTga32(path, width, height, pixels);
    return path;
  }

  // Which look a button made from strip4 at 40 rows a frame shows now: 0 to 3.
  static int LookOf(CKelButton& button) { return button.GetSprite()->GetSrcY() / 40; }

  // Look k (0 normal, 1 hover, 2 pressed, 3 disabled) of a button set up by `init`. The
  // state is driven first on a helper strip, since Init keeps the state.
  CKelSprite Look(int k, const std::function<void(CKelButton&)>& init) {
    CKelButton button;
    button.Init(nullptr, 0, 0, 0, &strip4, 4);
    if (k == 1) button.OnMouseMove(1, 1);
    if (k == 2) button.OnMouseDown(1, 1);
    if (k == 3) button.Enable(0);
    init(button);
    return *button.GetSprite();
  }

  std::string dir;
  int counter = 0;
  CKelTga strip4, normal, hover, pressed, disabled;
};

}  // namespace widgettest
