#pragma once
// The demo's pictures, drawn by code at start-up into a scratch folder: a background sized to
// the window, soft-edged TGA orbs, a colour-keyed bitmap, a picture to fade, four TGA looks of
// the pause button and a frame strip of the overlay button; and one picture that comes with the
// demo, a PNG star with a soft alpha glow (pictures/glow_star.png).
#include <string>

namespace demo {

// The colour key of ufo.bmp: pure magenta.
constexpr unsigned char kKeyRed = 255;
constexpr unsigned char kKeyGreen = 0;
constexpr unsigned char kKeyBlue = 255;

constexpr int kOrbCount = 3;
constexpr int kOrbSize = 72;
constexpr int kButtonWidth = 132;
constexpr int kButtonHeight = 40;
constexpr int kStripFrames = 4;

struct PictureFiles {
  std::string background;               // 24-bit BMP, width x height
  std::string orbs[kOrbCount];          // 32-bit TGA with a soft alpha edge
  std::string ufo;                      // 24-bit BMP on the magenta key
  std::string fader;                    // 24-bit BMP
  std::string pauseLooks[4];            // 32-bit TGA: normal, hover, pressed, disabled
  std::string overlayStrip;             // 24-bit BMP: four frames stacked top to bottom
  std::string star;                     // PNG with a soft alpha glow, made by pictures/make_glow_star.py
};

// Writes every picture into `folder` (which must exist) and names the PNG that comes with the
// demo (beside its sources); false when a file cannot be written.
bool WritePictures(const std::string& folder, int width, int height, PictureFiles* files);

// A private folder under the system's temporary folder, named `prefix` and a unique suffix,
// for the generated pictures; removed with everything in it when the object goes. Path() is
// empty when the folder could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace demo
