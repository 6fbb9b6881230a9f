// CKelButton: hit area, the state table, the looks from pictures and frame strips, copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelButton.h>
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelTga.h>

#include "button_fixture.h"
#include "support/image_files.h"

namespace {

using widgettest::ButtonPictures;

constexpr int kMove = 0, kDown = 1, kUp = 2;

struct Step {
  int op;
  int x, y;
  int result;
  int state;
};

// A button at (10, 20) of 30 x 40 whose looks show which state it is in.
class ButtonStates : public ButtonPictures {
 protected:
  void SetUp() override {
    ButtonPictures::SetUp();
    button.Init(nullptr, 7, 10, 20, &strip4, 4);
  }
  int Run(int op, int x, int y) {
    return op == kMove ? button.OnMouseMove(x, y) : op == kDown ? button.OnMouseDown(x, y) : button.OnMouseUp(x, y);
  }
  void Play(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      EXPECT_EQ(Run(s.op, s.x, s.y), s.result) << "step " << i;
      EXPECT_EQ(LookOf(button), s.state) << "step " << i;
    }
  }
  CKelButton button;
};

TEST_F(ButtonStates, HitAreaIsHalfOpen) {
  struct Point {
    int x, y, on;
  };
  const Point points[] = {{10, 20, 1}, {39, 59, 1}, {25, 40, 1}, {40, 20, 0}, {10, 60, 0}, {9, 20, 0}, {10, 19, 0}};
  for (const Point& p : points) {
    CKelButton fresh;
    fresh.Init(nullptr, 7, 10, 20, &strip4, 4);
    EXPECT_EQ(fresh.OnMouseDown(p.x, p.y), p.on) << p.x << "," << p.y;
  }
}

TEST_F(ButtonStates, ClickSequences) {
  // Move on, move on, press, release (click), move on again.
  Play({{kMove, 15, 25, 1, 1}, {kMove, 16, 25, 0, 1}, {kDown, 16, 25, 1, 2}, {kUp, 16, 25, 1, 0},
        {kMove, 17, 25, 1, 1}});
  // Press on, move off, release off, release on: no click.
  Play({{kDown, 15, 25, 1, 2}, {kMove, 0, 0, 0, 0}, {kUp, 0, 0, 0, 0}, {kUp, 15, 25, 0, 0}});
  // Press on, release off without a move: still pressed, and a later release on clicks.
  Play({{kDown, 15, 25, 1, 2}, {kUp, 100, 100, 0, 2}, {kUp, 15, 25, 1, 0}});
  // A press in hover presses; a press off the button leaves hover alone.
  Play({{kMove, 15, 25, 1, 1}, {kDown, 100, 25, 0, 1}, {kDown, 15, 25, 1, 2}, {kMove, 15, 26, 0, 2}});
}

TEST_F(ButtonStates, DisabledAndHiddenFreezeTheState) {
  Play({{kDown, 15, 25, 1, 2}});
  button.Enable(0);
  EXPECT_EQ(LookOf(button), 3);  // the disabled look whatever the state
  Play({{kMove, 0, 0, 0, 3}, {kUp, 15, 25, 0, 3}, {kDown, 15, 25, 0, 3}});
  button.Enable(5);
  EXPECT_EQ(button.GetEnable(), 5);
  Play({{kUp, 15, 25, 1, 0}});  // the interrupted press is still a press

  button.Show(0);
  EXPECT_EQ(button.GetSprite(), nullptr);
  EXPECT_EQ(button.OnMouseMove(15, 25), 0);
  EXPECT_EQ(button.OnMouseDown(15, 25), 0);
  button.Show(1);
  EXPECT_EQ(LookOf(button), 0);
}

TEST_F(ButtonPictures, NewButtonHasNoLooksAndNoHitArea) {
  CKelButton button;
  EXPECT_EQ(button.GetEnable(), 1);
  EXPECT_EQ(button.GetShow(), 1);
  EXPECT_EQ(button.GetWidth(), 0);
  EXPECT_EQ(button.GetHeight(), 0);
  ASSERT_NE(button.GetSprite(), nullptr);
  EXPECT_EQ(button.GetSprite()->GetTga(), nullptr);
  EXPECT_EQ(button.OnMouseMove(0, 0), 0);
  EXPECT_EQ(button.OnMouseDown(0, 0), 0);
}

// Frame strips: f = h / n rows per look, looks at rows 0, f, 2f (and 3f with four frames).
TEST_F(ButtonPictures, FrameArithmetic) {
  struct Case {
    int height, frames, frameHeight;
    bool disabledLook;
  };
  const Case cases[] = {{90, 3, 30, false}, {100, 4, 25, true}, {100, 3, 33, false}, {100, 5, 20, false}};
  for (const Case& c : cases) {
    CKelTga picture;
    ASSERT_TRUE(picture.Init(WriteStrip(40, c.height).c_str()));
    auto init = [&](CKelButton& b) { b.Init(nullptr, 1, 5, 6, &picture, c.frames); };
    CKelButton button;
    init(button);
    EXPECT_EQ(button.GetWidth(), 40);
    EXPECT_EQ(button.GetHeight(), c.frameHeight);
    for (int k = 0; k < 4; ++k) {
      CKelSprite look = Look(k, init);
      if (k == 3 && !c.disabledLook) {
        EXPECT_EQ(look.GetTga(), &strip4);  // left as it was
        continue;
      }
      EXPECT_EQ(look.GetTga(), &picture);
      EXPECT_EQ(look.GetSrcY(), k * c.frameHeight) << "look " << k;
      EXPECT_EQ(*look.GetNewRect(), CKelRect(5, 6, 40, c.frameHeight));
    }
  }
  CKelButton fresh;
  fresh.Init(nullptr, 1, 0, 0, &strip4, 3);
  fresh.Enable(0);
  EXPECT_EQ(fresh.GetSprite()->GetTga(), nullptr);  // a new button had no disabled look
}

TEST_F(ButtonPictures, ReinitKeepsStateAndFlags) {
  CKelButton button;
  button.Init(nullptr, 1, 0, 0, &strip4, 4);
  button.OnMouseMove(1, 1);
  button.Show(3);
  button.Enable(2);
  button.Init(nullptr, 2, 50, 60, &normal, 1);
  EXPECT_EQ(button.GetShow(), 3);
  EXPECT_EQ(button.GetEnable(), 2);
  EXPECT_EQ(button.GetSprite()->GetSrcY(), 40);  // still hover: the second frame of 40 rows
  EXPECT_EQ(button.GetX(), 50);
  EXPECT_EQ(button.GetY(), 60);
}

TEST_F(ButtonPictures, FrameCountOfZeroOrLessMakesAnInertButton) {
  for (int frames : {0, -1, -4}) {
    auto init = [&](CKelButton& b) { b.Init(nullptr, 1, 10, 20, &strip4, frames); };
    for (int k = 0; k < 3; ++k) {
      CKelSprite look = Look(k, init);
      EXPECT_EQ(look.GetTga(), nullptr) << "frames " << frames << " look " << k;
      EXPECT_EQ(look.GetHeight(), 0);
    }
    CKelButton button;
    init(button);
    EXPECT_EQ(button.GetHeight(), 0);
    EXPECT_EQ(button.OnMouseDown(10, 20), 0);
  }
}

TEST_F(ButtonPictures, FourPictures) {
  auto all = [&](CKelButton& b) { b.Init(nullptr, 1, 10, 20, &normal, &hover, &pressed, &disabled); };
  CKelButton button;
  all(button);
  EXPECT_EQ(button.GetWidth(), 30);
  EXPECT_EQ(button.GetHeight(), 40);
  CKelTga* pictures[] = {&normal, &hover, &pressed, &disabled};
  for (int k = 0; k < 4; ++k) {
    CKelSprite look = Look(k, all);
    EXPECT_EQ(look.GetTga(), pictures[k]);
    EXPECT_EQ(*look.GetNewRect(),
              CKelRect(10, 20, static_cast<int>(pictures[k]->GetWidth()), static_cast<int>(pictures[k]->GetHeight())));
  }
  // A null fourth picture keeps the earlier disabled look; a null one among the first three
  // makes that look empty; a null first picture leaves no hit area.
  auto gaps = [&](CKelButton& b) {
    all(b);
    b.Init(nullptr, 1, 0, 0, &hover, nullptr, &pressed, nullptr);
  };
  EXPECT_EQ(Look(3, gaps).GetTga(), &disabled);
  EXPECT_EQ(Look(1, gaps).GetTga(), nullptr);
  EXPECT_EQ(Look(1, gaps).GetWidth(), 0);
  button.Init(nullptr, 1, 0, 0, static_cast<CKelTga*>(nullptr), &hover, &pressed, nullptr);
  EXPECT_EQ(button.GetWidth(), 0);
  EXPECT_EQ(button.OnMouseDown(0, 0), 0);
}

TEST_F(ButtonPictures, BitmapForms) {
  CKelGraphics().GdiInit();  // bitmaps decode through GDI+
  const std::string path = dir + "/strip.bmp";
  keltest::WriteBmp24(path, 24, 90, std::vector<std::uint8_t>(24 * 90 * 3, 0x40));
  CKelBitmap strip(keltest::Widen(path).c_str());
  ASSERT_EQ(strip.GetHeight(), 90);
  auto frames = [&](CKelButton& b) { b.Init(nullptr, 1, 3, 4, &strip, 3); };
  CKelButton button;
  frames(button);
  EXPECT_EQ(button.GetHeight(), 30);
  EXPECT_EQ(Look(2, frames).GetBitmap(), &strip);
  EXPECT_EQ(Look(2, frames).GetSrcY(), 60);
  auto four = [&](CKelButton& b) { b.Init(nullptr, 1, 3, 4, &strip, &strip, &strip, &strip); };
  four(button);
  EXPECT_EQ(button.GetHeight(), 90);
  EXPECT_EQ(Look(3, four).GetBitmap(), &strip);
  CKelBitmap empty;
  button.Init(nullptr, 1, 3, 4, &empty, 4);
  EXPECT_EQ(button.GetWidth(), 0);
  EXPECT_EQ(button.GetHeight(), 0);
}

TEST_F(ButtonPictures, CopiesShowTheSamePicturesWithTheirOwnSprites) {
  CKelButton button;
  button.Init(nullptr, 9, 10, 20, &strip4, 4);
  button.OnMouseMove(11, 21);
  CKelButton copy(button);
  CKelButton assigned;
  assigned = button;
  for (CKelButton* b : {&copy, &assigned}) {
    EXPECT_EQ(LookOf(*b), 1);
    EXPECT_NE(b->GetSprite(), button.GetSprite());
    EXPECT_EQ(b->GetSprite()->GetTga(), &strip4);
    EXPECT_EQ(b->GetWidth(), 30);
  }
  copy.OnMouseMove(0, 0);
  EXPECT_EQ(LookOf(button), 1);
}

TEST_F(ButtonPictures, SurfaceListsTheCurrentLook) {
  CKelGraphics surface;
  ASSERT_TRUE(surface.Init(100, 100));
  CKelButton button;
  button.Init(nullptr, 1, 10, 20, &strip4, 4);
  surface.AddSprite(&button);
  ASSERT_EQ(surface.spriteList.size(), 1u);
  EXPECT_EQ(surface.spriteList[0], button.GetSprite());
  button.Show(0);
  surface.InitSprite();
  surface.AddSprite(&button);
  surface.AddSprite(static_cast<CKelButton*>(nullptr));
  EXPECT_TRUE(surface.zangList.rectList.empty());
  EXPECT_EQ(surface.spriteList[0]->GetUpdate(), 0);
}

}  // namespace
