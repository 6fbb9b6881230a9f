// Clipping and blending of every blit and the colour fill, with any int coordinates, sizes,
// source offsets and alphas, on small surfaces (zero and negative sizes included) and small
// pictures. After each step the whole back buffer, the alignment bytes at the row ends
// included, must equal a scalar model that writes only inside the surface. The row loops run
// a second time on a buffer of our own with guard bytes around it, a wider stride and a
// bottom-up source, and must leave the guard bytes and the gaps alone.
//
// The model of a clipped axis, for destination d, source s, size n, picture size P and
// surface size S (64-bit, so nothing overflows): n' = min(n, P); the first index drawn is
// k0 = max(0, -d); nothing is drawn when s + k0 < 0; otherwise index k is drawn for
// k0 <= k < min(n', S - d, P - s), from source s + k to destination d + k.
//
// Input: surface width and height (signed bytes mod 24), picture width and height (0..12),
// picture seed and style, key choice, then steps of an operation byte and its operands.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <kelimage/KelImage.h>

#include "fuzz_input.h"
#include "image/blit_rows_p.h"

namespace {

constexpr int kMaxSteps = 24;
constexpr std::size_t kGuard = 32;
constexpr std::uint8_t kGuardByte = 0xA5;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;  // top-down, 4 bytes a pixel
  bool keyed = false;
  std::uint8_t key[3] = {0, 0, 0};  // blue, green, red
};

std::uint32_t NextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Styles: 0 any bytes; 1 alpha only 0 or 255; 2 long runs of one pixel; 3 four colours, so
// that a key taken from them matches often.
Picture MakePicture(kelfuzz::Reader& in) {
  Picture p;
  p.width = in.Byte() % 13;
  p.height = in.Byte() % 13;
  std::uint32_t state = 0x9E3779B9u ^ (std::uint32_t{in.Byte()} << 8) ^ in.Byte();
  const int style = in.Byte() % 4;
  std::uint32_t palette[4];
  for (auto& c : palette) c = NextRandom(state);
  std::uint32_t run = NextRandom(state);
  p.bgra.resize(static_cast<std::size_t>(p.width) * p.height * 4);
  for (std::size_t i = 0; i < p.bgra.size(); i += 4) {
    std::uint32_t v = NextRandom(state);
    if (style == 1) v = (v & 0x00FFFFFFu) | ((v & 0x80000000u) ? 0xFF000000u : 0u);
    if (style == 2) v = (NextRandom(state) % 8 == 0) ? (run = v) : run;
    if (style == 3) v = palette[v % 4];
    std::memcpy(&p.bgra[i], &v, 4);
  }
  const std::uint8_t keyChoice = in.Byte();
  if (keyChoice % 3 != 0) {
    p.keyed = true;
    const std::uint32_t k = keyChoice % 3 == 1 ? palette[keyChoice % 4] : NextRandom(state);
    std::memcpy(p.key, &k, 3);
  }
  return p;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

std::vector<std::uint8_t> TgaFile(const Picture& p) {
  std::vector<std::uint8_t> f(18, 0);
  f[2] = 2;
  f[12] = static_cast<std::uint8_t>(p.width);
  f[14] = static_cast<std::uint8_t>(p.height);
  f[16] = 32;
  for (int row = p.height - 1; row >= 0; --row)
    f.insert(f.end(), p.bgra.begin() + row * p.width * 4, p.bgra.begin() + (row + 1) * p.width * 4);
  return f;
}

std::vector<std::uint8_t> BmpFile(const Picture& p) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(p.width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(p.height);
  std::vector<std::uint8_t> f = {'B', 'M'};
  PutLe(f, 54 + imageBytes, 4);
  PutLe(f, 0, 4);
  PutLe(f, 54, 4);
  PutLe(f, 40, 4);
  PutLe(f, static_cast<std::uint32_t>(p.width), 4);
  PutLe(f, static_cast<std::uint32_t>(p.height), 4);
  PutLe(f, 1, 2);
  PutLe(f, 24, 2);
  for (int k = 0; k < 6; ++k) PutLe(f, 0, 4);
  for (int row = p.height - 1; row >= 0; --row) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = &p.bgra[(static_cast<std::size_t>(row) * p.width + x) * 4];
      f.insert(f.end(), px, px + 3);
    }
    f.resize(f.size() + (rowBytes - static_cast<std::uint32_t>(p.width) * 3), 0);
  }
  return f;
}

// A 24-bit buffer as the model sees it: rows top-down, `stride` bytes apart.
struct Buffer {
  std::uint8_t* bits;
  std::ptrdiff_t stride;
  int width;
  int height;
};

struct Span {
  std::int64_t first;  // first index drawn
  std::int64_t end;    // one past the last
};

bool AxisSpan(std::int64_t dest, std::int64_t source, std::int64_t size, std::int64_t pictureSize,
              std::int64_t surfaceSize, Span* span) {
  size = std::min(size, pictureSize);
  const std::int64_t first = std::max<std::int64_t>(0, -dest);
  if (source + first < 0) return false;
  span->first = first;
  span->end = std::min({size, surfaceSize - dest, pictureSize - source});
  return span->first < span->end;
}

std::uint8_t Mix(std::uint8_t s, std::uint8_t d, int a) {
  return static_cast<std::uint8_t>(d + ((static_cast<int>(s) - d) * a >> 8));
}

// op: 0 fill, 1..4 bitmap forms, 5..7 TGA forms.
struct Step {
  int op;
  int x, y, sx, sy, w, h;
  std::uint8_t alpha;
  std::uint8_t rgb[3];
};

Step ReadStep(kelfuzz::Reader& in) {
  Step s{};
  s.op = in.Byte() % 8;
  s.x = in.Coord();
  s.y = in.Coord();
  if (s.op == 3 || s.op == 4 || s.op == 6 || s.op == 7) {
    s.sx = in.Coord();
    s.sy = in.Coord();
  }
  if (s.op == 0 || s.op == 3 || s.op == 4 || s.op == 6 || s.op == 7) {
    s.w = in.Coord();
    s.h = in.Coord();
  }
  s.alpha = (s.op == 2 || s.op == 4 || s.op == 7) ? in.Byte() : 255;
  if (s.op == 0)
    for (auto& c : s.rgb) c = in.Byte();
  return s;
}

bool WholePicture(const Step& s) { return s.op == 1 || s.op == 2 || s.op == 5; }

void ModelFill(const Buffer& b, const Step& s) {
  const std::int64_t left = std::max<std::int64_t>(s.x, 0), top = std::max<std::int64_t>(s.y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{s.x} + s.w, b.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{s.y} + s.h, b.height);
  for (std::int64_t y = top; y < bottom; ++y)
    for (std::int64_t x = left; x < right; ++x) {
      std::uint8_t* d = b.bits + y * b.stride + x * 3;
      d[0] = s.rgb[2];
      d[1] = s.rgb[1];
      d[2] = s.rgb[0];
    }
}

void ModelPixel(std::uint8_t* d, const std::uint8_t* s, const Picture& p, const Step& step) {
  if (step.op <= 4) {
    if (p.keyed && s[0] == p.key[0] && s[1] == p.key[1] && s[2] == p.key[2]) return;
    if (step.alpha == 255) {
      std::memcpy(d, s, 3);
    } else {
      for (int c = 0; c < 3; ++c) d[c] = Mix(s[c], d[c], step.alpha);
    }
    return;
  }
  const int a = step.alpha == 255 ? s[3] : (s[3] * step.alpha) >> 8;
  if (a == 255) std::memcpy(d, s, 3);
  if (a == 0 || a == 255) return;
  for (int c = 0; c < 3; ++c) d[c] = Mix(s[c], d[c], a);
}

void ModelBlit(const Buffer& b, const Picture& p, const Step& s) {
  if (s.alpha == 0 && s.op <= 4) return;
  const bool whole = WholePicture(s);
  Span cols, rows;
  if (!AxisSpan(s.x, whole ? 0 : s.sx, whole ? p.width : s.w, p.width, b.width, &cols)) return;
  if (!AxisSpan(s.y, whole ? 0 : s.sy, whole ? p.height : s.h, p.height, b.height, &rows)) return;
  const std::int64_t sx = whole ? 0 : s.sx, sy = whole ? 0 : s.sy;
  for (std::int64_t j = rows.first; j < rows.end; ++j)
    for (std::int64_t i = cols.first; i < cols.end; ++i) {
      std::uint8_t* d = b.bits + (s.y + j) * b.stride + (s.x + i) * 3;
      ModelPixel(d, &p.bgra[((sy + j) * p.width + sx + i) * 4], p, s);
    }
}

void Model(const Buffer& b, const Picture& p, const Step& s) {
  if (s.op == 0) {
    ModelFill(b, s);
  } else {
    ModelBlit(b, p, s);
  }
}

void Run(CKelGraphics& surface, CKelBitmap& bitmap, CKelTga& tga, const Step& s) {
  switch (s.op) {
    case 0: surface.FillRectangle(s.x, s.y, s.w, s.h, s.rgb[0], s.rgb[1], s.rgb[2]); break;
    case 1: surface.Draw(&bitmap, s.x, s.y); break;
    case 2: surface.Draw(&bitmap, s.x, s.y, s.alpha); break;
    case 3: surface.Draw(&bitmap, s.x, s.y, s.sx, s.sy, s.w, s.h); break;
    case 4: surface.Draw(&bitmap, s.x, s.y, s.sx, s.sy, s.w, s.h, s.alpha); break;
    case 5: surface.Draw(&tga, s.x, s.y); break;
    case 6: surface.Draw(&tga, s.x, s.y, s.sx, s.sy, s.w, s.h); break;
    default: surface.Draw(&tga, s.x, s.y, s.sx, s.sy, s.w, s.h, s.alpha); break;
  }
}

// The row loops on a buffer of our own: guard bytes before and after, `extra` bytes of gap at
// each row end, and the RGB picture stored bottom-up (negative stride).
class GuardedRows {
 public:
  GuardedRows(const Buffer& like, const Picture& p, int extra) : picture_(p) {
    stride_ = like.width * 3 + extra;
    width_ = like.width;
    height_ = like.height;
    memory_.assign(kGuard * 2 + static_cast<std::size_t>(stride_) * height_, 0);
    for (std::size_t i = 0; i < memory_.size(); ++i) memory_[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::fill(memory_.begin(), memory_.begin() + kGuard, kGuardByte);
    std::fill(memory_.end() - kGuard, memory_.end(), kGuardByte);
    model_ = memory_;
    rgbStride_ = p.width * 3 + 5;
    rgb_.assign(static_cast<std::size_t>(rgbStride_) * std::max(p.height, 1), 0x5A);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        std::memcpy(&rgb_[(static_cast<std::size_t>(p.height - 1 - y)) * rgbStride_ + x * 3],
                    &p.bgra[(static_cast<std::size_t>(y) * p.width + x) * 4], 3);
  }

  void Apply(const Step& s) {
    if (s.op == 0) return;
    Model({model_.data() + kGuard, stride_, width_, height_}, picture_, s);
    if (s.op <= 4 && s.alpha == 0) return;
    const bool whole = WholePicture(s);
    kel::BlitRect rect = {s.x, s.y, whole ? 0 : s.sx, whole ? 0 : s.sy, whole ? picture_.width : s.w,
                          whole ? picture_.height : s.h};
    if (!kel::ClipBlit(rect, picture_.width, picture_.height, width_, height_)) return;
    const kel::Surface24 surface = {memory_.data() + kGuard, stride_, width_, height_};
    if (s.op <= 4) {
      const kel::ColorKey key = {picture_.key[0], picture_.key[1], picture_.key[2]};
      const std::uint8_t* top = rgb_.data() + static_cast<std::ptrdiff_t>(picture_.height - 1) * rgbStride_;
      kel::BlitRgbRows(surface, top, -rgbStride_, rect, picture_.keyed ? &key : nullptr, s.alpha);
    } else {
      kel::BlitBgraRows(surface, picture_.bgra.data(), picture_.width, rect, s.alpha);
    }
  }

  void Check() const {
    if (memory_ != model_) kelfuzz::Fail("clip", "row loops on a guarded buffer differ from the model");
  }

 private:
  const Picture& picture_;
  std::ptrdiff_t stride_;
  int width_;
  int height_;
  std::ptrdiff_t rgbStride_;
  std::vector<std::uint8_t> memory_;
  std::vector<std::uint8_t> model_;
  std::vector<std::uint8_t> rgb_;
};

Buffer SurfaceBuffer(CKelGraphics& surface) {
  DIBSECTION ds{};
  if (surface.GetBitmap() == nullptr || GetObject(surface.GetBitmap(), sizeof ds, &ds) != static_cast<int>(sizeof ds))
    return {nullptr, 0, 0, 0};
  return {static_cast<std::uint8_t*>(ds.dsBm.bmBits), ds.dsBm.bmWidthBytes, ds.dsBm.bmWidth, ds.dsBm.bmHeight};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CKelGraphics starter;
  static bool started = (starter.GdiInit(), true);
  static kelfuzz::MemoryFile tgaFile, bmpFile;
  (void)started;

  kelfuzz::Reader in(data, size);
  const int surfaceWidth = static_cast<std::int8_t>(in.Byte()) % 24;
  const int surfaceHeight = static_cast<std::int8_t>(in.Byte()) % 24;
  const Picture picture = MakePicture(in);

  CKelTga tga;
  CKelBitmap bitmap;
  if (picture.width > 0 && picture.height > 0) {
    const std::vector<std::uint8_t> t = TgaFile(picture), b = BmpFile(picture);
    tgaFile.Write(t.data(), t.size());
    bmpFile.Write(b.data(), b.size());
    tga.Init(tgaFile.Path());
    bitmap.Init(bmpFile.WidePath());
    if (static_cast<int>(tga.GetWidth()) != picture.width || bitmap.GetWidth() != picture.width ||
        bitmap.GetHeight() != picture.height)
      kelfuzz::Fail("clip", "test picture did not load");
  } else {
    bitmap.Init(L"/nonexistent/kelfuzz.bmp");
  }
  if (picture.keyed) bitmap.SetColorKey(picture.key[2], picture.key[1], picture.key[0]);

  CKelGraphics surface;
  const bool sized = surface.Init(surfaceWidth, surfaceHeight);
  const Buffer live = SurfaceBuffer(surface);
  if (sized != (surfaceWidth > 0 && surfaceHeight > 0) || sized != (live.bits != nullptr))
    kelfuzz::Fail("clip", "surface sizing disagrees with the request");

  const std::size_t bytes = live.bits ? static_cast<std::size_t>(live.stride) * live.height : 0;
  for (std::size_t i = 0; i < bytes; ++i) live.bits[i] = static_cast<std::uint8_t>(i * 131 + 7);
  std::vector<std::uint8_t> model(live.bits, live.bits + bytes);
  const Buffer modelView = {model.data(), live.stride, live.width, live.height};
  std::unique_ptr<GuardedRows> guarded;
  if (live.bits) guarded = std::make_unique<GuardedRows>(live, picture, in.Byte() % 9);

  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
    const Step s = ReadStep(in);
    Run(surface, bitmap, tga, s);
    if (!live.bits) continue;
    Model(modelView, picture, s);
    if (std::memcmp(live.bits, model.data(), bytes) != 0) kelfuzz::Fail("clip", "back buffer differs from the model");
    guarded->Apply(s);
    guarded->Check();
  }
  return 0;
}
