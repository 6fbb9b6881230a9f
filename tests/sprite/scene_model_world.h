/*
 * Builds small random scenes for the scene-pass model test and compares two surfaces. World writes
 * three 32-bit TGA files and three 24-bit bitmaps into a temporary directory, loads them, and
 * keeps them with three colours. Its destructor removes that directory. RandomLook draws a
 * sprite's kind, resource and placement from the same generator, and Give points a sprite at that
 * resource. DrawWith runs one redraw with a forced pass form, and Positions and SamePixels compare
 * the results.
 */
#pragma once
// The small random scenes of the scene-pass model tests: three TGA pictures, three keyed
// bitmaps and three colours, sprites placed anywhere around an 80 x 60 surface, and the checks
// that compare two surfaces.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <kelimage/KelImage.h>

#include "support/image_files.h"
#include "support/surface_pixels.h"
#include "sprite/scene_prepare_p.h"

namespace keltest {
namespace scene_model {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr int kSprites = 24;

// One redraw through the given form of the pass, whatever the environment chose.
inline void DrawWith(CKelGraphics& g, kel::ScenePath path) {
  // Saves the active form so the forced one applies only to this redraw and later draws go back to
  // it.
  const kel::ScenePath chosen = kel::ActiveScenePath();
  kel::ForceScenePath(path);
  g.DrawSprite();
  kel::ForceScenePath(chosen);
}

// kind picks the deque and resource an index 0 to 2 into it; the placement fields go straight to
// AddSprite; shown decides whether the sprite is added at all.
struct Look {
  int kind;  // 0 TGA, 1 bitmap, 2 colour
  int resource;
  int x, y, w, h, srcX, srcY;
  unsigned char alpha;
  bool shown;
};

struct World {
  std::string dir = MakeTempDir("scenemodel");
  // Deques, because emplace_back never moves earlier elements and sprites keep pointers into them.
  std::deque<CKelTga> tgas;
  std::deque<CKelBitmap> bitmaps;
  std::deque<CKelColor> colors;

  explicit World(std::mt19937& rng) {
    for (int i = 0; i < 3; ++i) {
      const int w = 4 + static_cast<int>(rng() % 24), h = 4 + static_cast<int>(rng() % 24);
      std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w) * h * 4), bgr(static_cast<std::size_t>(w) * h * 3);
      for (std::uint8_t& b : bgra) b = static_cast<std::uint8_t>(rng());
      // Each alpha byte is forced to 255 about a third of the time, otherwise to 0 or left random
      // with even odds.
      for (std::size_t k = 3; k < bgra.size(); k += 4) bgra[k] = rng() % 3 == 0 ? 255 : (rng() % 2 ? 0 : bgra[k]);
      // With odds of one in four, each byte independently takes the key byte for its channel
      // position (3, 2, 1 in BGR order for the key 1, 2, 3 given below), so some pixels match the
      // key in full.
      for (std::size_t k = 0; k < bgr.size(); ++k) bgr[k] = rng() % 4 == 0 ? static_cast<std::uint8_t>(3 - k % 3) : static_cast<std::uint8_t>(rng());
      const std::string tga = dir + "/t" + std::to_string(i) + ".tga", bmp = dir + "/b" + std::to_string(i) + ".bmp";
      WriteTga32(tga, w, h, bgra);
      WriteBmp24(bmp, w, h, bgr);
      tgas.emplace_back(tga.c_str());
      bitmaps.emplace_back(Widen(bmp).c_str(), 1, 2, 3);
      colors.emplace_back(static_cast<unsigned char>(rng()), static_cast<unsigned char>(rng()), static_cast<unsigned char>(rng()));
    }
  }
  ~World() { RemoveTree(dir); }

  void Give(CKelSprite& s, const Look& look) {
    if (look.kind == 0) s.Init(&tgas[look.resource]);
    else if (look.kind == 1) s.Init(&bitmaps[look.resource]);
    else s.Init(&colors[look.resource]);
  }
};

inline Look RandomLook(std::mt19937& rng) {
  Look l;
  l.kind = static_cast<int>(rng() % 3);
  l.resource = static_cast<int>(rng() % 3);
  // The range is -15 to 94 on an 80-wide surface, so sprites can lie partly or wholly off either
  // edge.
  l.x = static_cast<int>(rng() % (kWidth + 30)) - 15;
  l.y = static_cast<int>(rng() % (kHeight + 30)) - 15;
  // Zero half the time, otherwise -2 to 27, so zero and negative extents both occur.
  l.w = rng() % 2 ? 0 : static_cast<int>(rng() % 30) - 2;
  l.h = rng() % 2 ? 0 : static_cast<int>(rng() % 30) - 2;
  l.srcX = rng() % 3 == 0 ? static_cast<int>(rng() % 6) : 0;
  l.srcY = rng() % 3 == 0 ? static_cast<int>(rng() % 6) : 0;
  l.alpha = rng() % 2 ? 255 : static_cast<unsigned char>(rng());
  l.shown = rng() % 4 != 0;
  return l;
}

// Gives each listed pointer's index in sprites, or sprites.size() when absent, so lists on two
// surfaces with separate sprite deques can be compared by index.
inline std::vector<int> Positions(const std::vector<CKelSprite*>& list, std::deque<CKelSprite>& sprites) {
  std::vector<int> at;
  for (CKelSprite* s : list) {
    int i = 0;
    while (i < static_cast<int>(sprites.size()) && &sprites[i] != s) ++i;
    at.push_back(i);
  }
  return at;
}

inline bool SamePixels(CKelGraphics& a, CKelGraphics& b) {
  const PixelView pa = SurfacePixels(a), pb = SurfacePixels(b);
  for (int y = 0; y < kHeight; ++y) {
    // Compares only the first kWidth * 3 bytes of each row, three per pixel.
    if (!std::equal(pa.At(0, y), pa.At(0, y) + kWidth * 3, pb.At(0, y))) return false;
  }
  return true;
}

}  // namespace scene_model
}  // namespace keltest
