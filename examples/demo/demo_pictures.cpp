// Picture generator of the demo. Everything is computed from formulas; the one file that comes
// with the demo, the PNG star, was too (pictures/make_glow_star.py). TGA files are uncompressed 32-bit with the origin at the bottom left; BMP files
// are 24-bit bottom-up with rows padded to four bytes.
#include "demo_pictures.h"
#include "example_host.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace demo {
namespace {

struct Rgba {
  float r, g, b, a;
};

// Pixels top-down, each a straight (not premultiplied) colour with alpha, all in [0, 1].
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Paints `color` over the pixel with coverage `cover`, keeping the canvas's own alpha opaque
// where it was opaque (source-over on straight colours).
void Blend(Rgba& dst, Rgba color, float cover) {
  const float a = Clamp01(color.a * cover);
  const float outA = a + dst.a * (1.0f - a);
  if (outA <= 0.0f) {
    return;
  }
  dst.r = (color.r * a + dst.r * dst.a * (1.0f - a)) / outA;
  dst.g = (color.g * a + dst.g * dst.a * (1.0f - a)) / outA;
  dst.b = (color.b * a + dst.b * dst.a * (1.0f - a)) / outA;
  dst.a = outA;
}

// Coverage of a rounded rectangle by the signed distance to its edge, one pixel of soft edge.
float RoundedCover(float px, float py, float x0, float y0, float x1, float y1, float radius) {
  const float cx = std::min(std::max(px, x0 + radius), x1 - radius);
  const float cy = std::min(std::max(py, y0 + radius), y1 - radius);
  const float distance = std::hypot(px - cx, py - cy) - radius;
  return Clamp01(0.5f - distance);
}

void FillRounded(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba color) {
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const float cover = RoundedCover(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
      if (cover > 0.0f) {
        Blend(c.At(x, y), color, cover);
      }
    }
  }
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

bool WriteTga(const std::string& path, Canvas& c) {
  std::vector<std::uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLe16(out, static_cast<unsigned>(c.width));
  PutLe16(out, static_cast<unsigned>(c.height));
  out.push_back(32);
  out.push_back(8);  // eight alpha bits, origin at the bottom left
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      const Rgba& p = c.At(x, y);
      out.insert(out.end(), {ToByte(p.b), ToByte(p.g), ToByte(p.r), ToByte(p.a)});
    }
  }
  return WriteFile(path, out);
}

// Alpha is dropped: BMP pictures here are opaque.
bool WriteBmp(const std::string& path, Canvas& c) {
  std::vector<std::uint8_t> bgr;
  bgr.reserve(c.pixels.size() * 3);
  for (const Rgba& p : c.pixels) bgr.insert(bgr.end(), {ToByte(p.b), ToByte(p.g), ToByte(p.r)});
  return WriteFile(path, example::EncodeBmp24(c.width, c.height, bgr));
}

// Dusk sky from deep blue to warm orange, a low sun, two rows of hills and a faint grid.
Canvas Background(int width, int height) {
  Canvas c(width, height, {0, 0, 0, 1});
  const float sunX = width * 0.72f, sunY = height * 0.58f, sunR = height * 0.09f;
  for (int y = 0; y < height; ++y) {
    const float t = static_cast<float>(y) / std::max(1, height - 1);
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / std::max(1, width);
      Rgba p{Mix(0.07f, 0.98f, t * t), Mix(0.10f, 0.55f, t * t), Mix(0.30f, 0.35f, t), 1};
      const float glow = std::exp(-std::hypot(x - sunX, y - sunY) / (sunR * 2.5f));
      p.r = Mix(p.r, 1.0f, glow * 0.5f);
      p.g = Mix(p.g, 0.85f, glow * 0.4f);
      if (std::hypot(x - sunX, y - sunY) < sunR) {
        p = {1.0f, 0.86f, 0.45f, 1};
      }
      const float hillFar = height * 0.66f + height * 0.05f * std::sin(u * 9.0f + 1.0f);
      const float hillNear = height * 0.80f + height * 0.06f * std::sin(u * 5.0f + 2.5f);
      if (y > hillFar) {
        p = {0.20f, 0.26f + 0.1f * t, 0.30f, 1};
      }
      if (y > hillNear) {
        p = {0.10f, 0.20f + 0.15f * (1 - t), 0.14f, 1};
      }
      if (x % 64 == 0 || y % 64 == 0) {
        p = {Mix(p.r, 1, 0.08f), Mix(p.g, 1, 0.08f), Mix(p.b, 1, 0.08f), 1};
      }
      c.At(x, y) = p;
    }
  }
  return c;
}

// A glow whose alpha falls off smoothly to zero at the rim, with a bright core.
Canvas Orb(Rgba color) {
  Canvas c(kOrbSize, kOrbSize, {color.r, color.g, color.b, 0});
  const float centre = kOrbSize / 2.0f;
  for (int y = 0; y < kOrbSize; ++y) {
    for (int x = 0; x < kOrbSize; ++x) {
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
      const float falloff = Clamp01(1.0f - d);
      const float core = std::pow(falloff, 3.0f);
      c.At(x, y) = {Mix(color.r, 1, core), Mix(color.g, 1, core), Mix(color.b, 1, core), std::pow(falloff, 0.7f)};
    }
  }
  return c;
}

// A flying saucer on the key colour. Edges are hard: a key matches exact colours only.
Canvas Ufo() {
  const Rgba key{kKeyRed / 255.0f, kKeyGreen / 255.0f, kKeyBlue / 255.0f, 1};
  Canvas c(96, 48, key);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const float dx = (x + 0.5f - 48) / 46.0f, dy = (y + 0.5f - 32) / 11.0f;
      const float domeX = (x + 0.5f - 48) / 20.0f, domeY = (y + 0.5f - 24) / 18.0f;
      if (domeX * domeX + domeY * domeY < 1.0f && y < 26) {
        c.At(x, y) = {0.55f, 0.90f, 1.0f - 0.3f * domeY, 1};
      } else if (dx * dx + dy * dy < 1.0f) {
        const bool light = y >= 31 && y <= 34 && (x / 6) % 3 == 0;
        c.At(x, y) = light ? Rgba{1, 0.95f, 0.3f, 1} : Rgba{0.62f - 0.2f * dy, 0.64f - 0.2f * dy, 0.70f, 1};
      }
    }
  }
  return c;
}

// Concentric rings, to be faded in and out with a constant alpha.
Canvas Fader() {
  Canvas c(120, 120, {0, 0, 0, 1});
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const float d = std::hypot(x + 0.5f - 60, y + 0.5f - 60);
      const float band = 0.5f + 0.5f * std::cos(d * 0.45f);
      c.At(x, y) = {Mix(0.95f, 0.35f, band), Mix(0.25f, 0.85f, band), Mix(0.55f, 0.95f, d / 85.0f), 1};
    }
  }
  return c;
}

// One look of the pause button: a rounded plate with two bars, pressed looks sit 1 px lower.
Canvas PauseLook(Rgba plate, Rgba bars, float drop) {
  Canvas c(kButtonWidth, kButtonHeight, {plate.r, plate.g, plate.b, 0});
  FillRounded(c, 1, 1 + drop, kButtonWidth - 1.0f, kButtonHeight - 1 + drop, 10, {0, 0, 0, 0.35f});
  FillRounded(c, 0, drop, kButtonWidth - 2.0f, kButtonHeight - 2 + drop, 10, plate);
  FillRounded(c, 14, 10 + drop, 20, 28 + drop, 1.5f, bars);
  FillRounded(c, 25, 10 + drop, 31, 28 + drop, 1.5f, bars);
  return c;
}

// Four frames of the overlay button: a dashed frame icon on a plate.
Canvas OverlayStrip() {
  const Rgba plates[kStripFrames] = {
      {0.16f, 0.45f, 0.30f, 1}, {0.24f, 0.62f, 0.42f, 1}, {0.10f, 0.30f, 0.20f, 1}, {0.38f, 0.40f, 0.39f, 1}};
  Canvas c(kButtonWidth, kButtonHeight * kStripFrames, {0.12f, 0.12f, 0.14f, 1});
  for (int f = 0; f < kStripFrames; ++f) {
    const float top = static_cast<float>(f * kButtonHeight);
    FillRounded(c, 1, top + 1, kButtonWidth - 1.0f, top + kButtonHeight - 1.0f, 8, plates[f]);
    for (int x = 12; x < 34; ++x) {
      for (int y = 10; y < 30; ++y) {
        const bool edge = x == 12 || x == 33 || y == 10 || y == 29;
        if (edge && ((x + y) / 3) % 2 == 0) {
          c.At(x, f * kButtonHeight + y) = {1, 0.92f, 0.4f, 1};
        }
      }
    }
  }
  return c;
}

}  // namespace

bool WritePictures(const std::string& folder, int width, int height, PictureFiles* files) {
  const std::string dir = folder + "/";
  files->background = dir + "background.bmp";
  files->ufo = dir + "ufo.bmp";
  files->fader = dir + "fader.bmp";
  files->overlayStrip = dir + "overlay_strip.bmp";
  files->star = KEL_DEMO_PICTURES "/glow_star.png";
  bool ok = true;
  Canvas background = Background(width, height);
  ok = WriteBmp(files->background, background) && ok;
  const Rgba orbColors[kOrbCount] = {{1.0f, 0.35f, 0.2f, 1}, {0.3f, 0.75f, 1.0f, 1}, {0.75f, 1.0f, 0.3f, 1}};
  for (int i = 0; i < kOrbCount; ++i) {
    files->orbs[i] = dir + "orb" + std::to_string(i) + ".tga";
    Canvas orb = Orb(orbColors[i]);
    ok = WriteTga(files->orbs[i], orb) && ok;
  }
  Canvas ufo = Ufo();
  ok = WriteBmp(files->ufo, ufo) && ok;
  Canvas fader = Fader();
  ok = WriteBmp(files->fader, fader) && ok;
  const Rgba plates[4] = {
      {0.20f, 0.36f, 0.75f, 1}, {0.32f, 0.50f, 0.95f, 1}, {0.13f, 0.24f, 0.52f, 1}, {0.45f, 0.47f, 0.52f, 1}};
  const char* names[4] = {"normal", "hover", "pressed", "disabled"};
  for (int i = 0; i < 4; ++i) {
    files->pauseLooks[i] = dir + "pause_" + names[i] + ".tga";
    Canvas look = PauseLook(plates[i], {1, 1, 1, i == 3 ? 0.5f : 1.0f}, i == 2 ? 1.0f : 0.0f);
    ok = WriteTga(files->pauseLooks[i], look) && ok;
  }
  Canvas strip = OverlayStrip();
  ok = WriteBmp(files->overlayStrip, strip) && ok;
  return ok;
}

ScratchFolder::ScratchFolder(const char* prefix) {
#ifdef _WIN32
  // No mkdtemp: the process number and a count make the name, create_directory makes it ours.
  std::error_code error;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
        (std::string(prefix) + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
    if (!error && std::filesystem::create_directory(folder, error)) path_ = folder.string();
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(&pattern[0]) != nullptr) path_ = pattern;
#endif
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace demo
