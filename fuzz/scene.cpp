// The scene under any sequence of sprite Init / SetRect, the AddSprite family, InitSprite,
// DrawSprite, ClearSprite and button mouse events, with any int coordinates, on a small
// surface bound to a window's paint context. Checked after every step: the dirty-rectangle
// list keeps its invariant, and the sprite list holds only sprites of this run (the sprites
// of the buttons included), each once.
//
// Input: surface width and height, then steps of an operation byte and its operands.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"

namespace {

constexpr int kSprites = 6;
constexpr int kButtons = 2;
constexpr int kMaxSteps = 64;
// Redraws per run: laying out long texts is slow under the sanitizers, and a few redraws
// already reach every state the list can be in.
constexpr int kMaxRedraws = 8;

class CommandWindow : public CWnd {
 public:
  int commands = 0;

 protected:
  BOOL OnCommand(WPARAM, LPARAM) override {
    ++commands;
    return TRUE;
  }
};

std::vector<std::uint8_t> TgaBytes(int width, int height) {
  std::vector<std::uint8_t> f(18, 0);
  f[2] = 2;
  f[12] = static_cast<std::uint8_t>(width);
  f[14] = static_cast<std::uint8_t>(height);
  f[16] = 32;
  static constexpr std::uint8_t kAlphas[] = {0, 255, 128, 255, 7};
  for (int i = 0; i < width * height; ++i)
    f.insert(f.end(), {std::uint8_t(i * 40), std::uint8_t(i * 90), 200, kAlphas[i % 5]});
  return f;
}

std::vector<std::uint8_t> BmpBytes(int width, int height) {
  const int rowBytes = (width * 3 + 3) & ~3;
  std::vector<std::uint8_t> f(54, 0);
  auto put = [&f](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, 54 + rowBytes * height);
  put(10, 54);
  put(14, 40);
  put(18, width);
  put(22, height);
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) f.insert(f.end(), {std::uint8_t(x * 60), 255, std::uint8_t(y * 70)});
    f.resize(f.size() + (rowBytes - width * 3), 0);
  }
  return f;
}

// What every run draws with: made once, never changed by a run.
struct Resources {
  CKelGraphics starter;
  CommandWindow window;
  CKelTga tgas[3];  // 4 x 3 with mixed alpha, 1 x 1, never loaded
  CKelBitmap bitmaps[2];  // 5 x 4 with a colour key, a missing file
  CKelPen pen{200, 10, 10, 2.0f, Gdiplus::DashStyleDash};
  CKelColor color{10, 120, 240};
  CKelBrush brush{Gdiplus::HatchStyleCross, Gdiplus::Color(255, 0, 0, 0), Gdiplus::Color(128, 255, 255, 0)};
  CKelFont fonts[2];

  Resources() {
    starter.GdiInit();
    if (!window.Create("scene fuzz", 64, 48)) kelfuzz::Fail("scene", "no window");
    kelfuzz::MemoryFile file;
    const auto big = TgaBytes(4, 3), small = TgaBytes(1, 1);
    file.Write(big.data(), big.size());
    tgas[0].Init(file.Path());
    file.Write(small.data(), small.size());
    tgas[1].Init(file.Path());
    const auto bmp = BmpBytes(5, 4);
    file.Write(bmp.data(), bmp.size());
    bitmaps[0].Init(file.WidePath(), 0, 255, 0);
    bitmaps[1].Init(L"/nonexistent/kelfuzz.bmp");
    fonts[0] = CKelFont(9, L"DejaVu Sans", Gdiplus::FontStyleRegular);
    fonts[1] = CKelFont(12, L"No Such Family", Gdiplus::FontStyleBold);
  }
};

Resources& Shared() {
  static Resources* resources = new Resources();  // lives as long as the process
  return *resources;
}

std::string ReadText(kelfuzz::Reader& in) {
  const std::uint8_t length = in.Byte();
  if (length == 255) return std::string(1100, 'W');  // longer than a sprite's text buffer
  std::string text;
  for (int k = 0; k < length % 16; ++k) text.push_back(static_cast<char>(in.Byte()));
  return text;
}

class Scene {
 public:
  explicit Scene(Resources& r) : r_(r), paint_(&r.window) {}

  void Size(kelfuzz::Reader& in) {
    const int w = static_cast<std::int8_t>(in.Byte()) % 64;
    surface_.Init(w, static_cast<std::int8_t>(in.Byte()) % 48);
    surface_.InitGraphics(&paint_);
  }

  void Step(kelfuzz::Reader& in) {
    const int op = in.Byte() % 16;
    CKelSprite& s = sprites_[in.Byte() % kSprites];
    CKelButton& b = buttons_[in.Byte() % kButtons];
    switch (op) {
      case 0: InitSprite(s, in); break;
      case 1: {
        const int x = in.Coord(), y = in.Coord(), w = in.Coord(), h = in.Coord(), sx = in.Coord(), sy = in.Coord();
        s.SetRect(x, y, w, h, sx, sy, in.Byte());
        break;
      }
      case 2: {
        const int x = in.Coord(), y = in.Coord();
        s.SetRect(x, y, in.Byte());
        break;
      }
      case 3: surface_.AddSprite(&s); break;
      case 4: {
        const int x = in.Coord(), y = in.Coord(), w = in.Coord(), h = in.Coord(), sx = in.Coord(), sy = in.Coord();
        surface_.AddSprite(&s, x, y, w, h, sx, sy, in.Byte());
        break;
      }
      case 5: {
        const int x = in.Coord(), y = in.Coord();
        surface_.AddSprite(&s, x, y, in.Byte());
        break;
      }
      case 6: AddText(s, in); break;
      case 7: surface_.AddSprite(&b); break;
      case 8: surface_.InitSprite(); break;
      case 9:
        if (redraws_++ < kMaxRedraws) surface_.DrawSprite();
        break;
      case 10: surface_.ClearSprite(); break;
      case 11: Mouse(b, in); break;
      case 12: InitButton(b, in); break;
      case 13: b.Enable(in.Byte() & 1); b.Show(in.Byte() & 1); break;
      case 14: surface_.SetNowFont(in.Byte() & 1 ? &r_.fonts[in.Byte() & 1] : nullptr); break;
      default: Frame(in); break;
    }
    Check();
  }

 private:
  void InitSprite(CKelSprite& s, kelfuzz::Reader& in) {
    switch (in.Byte() % 7) {
      case 0: s.Init(&r_.tgas[in.Byte() % 3]); break;
      case 1: s.Init(&r_.bitmaps[in.Byte() % 2]); break;
      case 2: s.Init(&r_.pen, in.Coord()); break;
      case 3: s.Init(&r_.color); break;
      case 4: s.Init(&r_.brush); break;
      case 5: {
        std::string text = ReadText(in);
        Gdiplus::Color c(in.Byte(), 20, 40, 60);
        s.Init(&r_.fonts[in.Byte() & 1], text.data(), c, static_cast<Gdiplus::StringAlignment>(in.Byte() % 3));
        break;
      }
      default: s.Init(static_cast<CKelTga*>(nullptr)); break;
    }
  }

  void AddText(CKelSprite& s, kelfuzz::Reader& in) {
    const int x = in.Coord(), y = in.Coord(), w = in.Coord(), h = in.Coord();
    std::string text = ReadText(in);
    Gdiplus::Color c(255, in.Byte(), 0, 0), shadow(128, 0, 0, 0);
    const auto align = static_cast<Gdiplus::StringAlignment>(in.Byte() % 3);
    if (in.Byte() & 1) {
      surface_.AddSprite(&s, x, y, w, h, text.data(), c, align);
    } else {
      CKelSprite& under = sprites_[in.Byte() % kSprites];
      surface_.AddSprite(&s, &under, x, y, w, h, text.data(), c, shadow, align);
    }
  }

  void Mouse(CKelButton& b, kelfuzz::Reader& in) {
    const int kind = in.Byte() % 3, x = in.Coord(), y = in.Coord();
    if (kind == 0) b.OnMouseMove(x, y);
    if (kind == 1) b.OnMouseDown(x, y);
    if (kind == 2) b.OnMouseUp(x, y);
  }

  void InitButton(CKelButton& b, kelfuzz::Reader& in) {
    const int kind = in.Byte() % 4, x = in.Coord(), y = in.Coord();
    const int frames = static_cast<std::int8_t>(in.Byte()) % 6;
    CKelTga* t = &r_.tgas[in.Byte() % 3];
    CKelBitmap* m = &r_.bitmaps[in.Byte() % 2];
    CWnd* parent = in.Byte() & 1 ? &r_.window : nullptr;
    if (kind == 0) b.Init(parent, 7, x, y, t, &r_.tgas[1], nullptr, &r_.tgas[2]);
    if (kind == 1) b.Init(parent, 8, x, y, m, &r_.bitmaps[0], m, nullptr);
    if (kind == 2) b.Init(parent, 9, x, y, t, frames);
    if (kind == 3) b.Init(parent, 10, x, y, m, frames);
  }

  // One whole frame as a host paints it: every sprite placed and added, then the redraw.
  void Frame(kelfuzz::Reader& in) {
    if (redraws_++ >= kMaxRedraws) return;
    surface_.InitSprite();
    for (CKelSprite& s : sprites_)
      if (in.Byte() & 1) {
        const int x = in.Coord(), y = in.Coord();
        surface_.AddSprite(&s, x, y, 255);
      }
    for (CKelButton& b : buttons_) surface_.AddSprite(&b);
    surface_.DrawSprite();
  }

  bool Ours(const CKelSprite* p) const {
    for (const CKelSprite& s : sprites_)
      if (p == &s) return true;
    // A button's four sprites live inside it; any of them may be listed.
    for (const CKelButton& b : buttons_) {
      const auto* at = reinterpret_cast<const unsigned char*>(p);
      const auto* begin = reinterpret_cast<const unsigned char*>(&b);
      if (at >= begin && at < begin + sizeof b) return true;
    }
    return false;
  }

  void Check() {
    if (!surface_.zangList.IsValid()) kelfuzz::Fail("scene", "two dirty rectangles meet");
    std::vector<const CKelSprite*> listed(surface_.spriteList.begin(), surface_.spriteList.end());
    std::sort(listed.begin(), listed.end());
    if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) kelfuzz::Fail("scene", "sprite listed twice");
    for (const CKelSprite* p : listed)
      if (!Ours(p)) kelfuzz::Fail("scene", "a listed sprite is not one of this scene");
  }

  Resources& r_;
  int redraws_ = 0;
  // Sprites and buttons outlive the surface that lists them.
  CKelSprite sprites_[kSprites];
  CKelButton buttons_[kButtons];
  CPaintDC paint_;
  CKelGraphics surface_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Resources& resources = Shared();
  kelfuzz::Reader in(data, size);
  Scene scene(resources);
  scene.Size(in);
  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) scene.Step(in);
  return 0;
}
