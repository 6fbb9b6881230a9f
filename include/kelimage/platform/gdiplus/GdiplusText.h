#pragma once
// GDI+ text: font families (installed fonts, by name), fonts and string formats.
#include <string>

#include <kelimage/platform/gdiplus/GdiplusTypes.h>

namespace Gdiplus {

constexpr int LF_FACESIZE = 32;
class FontCollection;
class Font;
class Graphics;

class KELPLATFORM_API FontFamily : public GdiplusBase {
 public:
  FontFamily();
  // Looks the name up among the installed fonts; an unknown name gives FontFamilyNotFound.
  FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
  ~FontFamily();
  FontFamily(const FontFamily&) = delete;
  FontFamily& operator=(const FontFamily&) = delete;

  BOOL IsAvailable() const;
  Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = 0) const;
  Status GetLastStatus() const;

 private:
  friend class Font;

  // The installed family that the name resolved to (UTF-8); empty when not found.
  std::string family_;
  mutable Status lastStatus_ = Ok;
};

class KELPLATFORM_API Font : public GdiplusBase {
 public:
  // Size in the given unit; points are taken at 96 dpi.
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  REAL GetSize() const;
  INT GetStyle() const;
  Unit GetUnit() const;
  BOOL IsAvailable() const;
  Status GetLastStatus() const;

 private:
  friend class Graphics;

  std::string family_;  // empty: the font holds no face and draws nothing
  REAL size_ = 0.0f;
  INT style_ = FontStyleRegular;
  Unit unit_ = UnitPoint;
  mutable Status lastStatus_ = Ok;
};

class KELPLATFORM_API StringFormat : public GdiplusBase {
 public:
  StringFormat(INT formatFlags = 0, LANGID language = LANG_NEUTRAL);
  ~StringFormat();
  StringFormat(const StringFormat&) = delete;
  StringFormat& operator=(const StringFormat&) = delete;

  Status SetAlignment(StringAlignment align);
  StringAlignment GetAlignment() const;
  Status SetLineAlignment(StringAlignment align);
  StringAlignment GetLineAlignment() const;
  Status SetFormatFlags(INT flags);
  INT GetFormatFlags() const;
  LANGID GetLanguage() const { return language_; }
  Status GetLastStatus() const;

 private:
  INT flags_ = 0;
  LANGID language_ = LANG_NEUTRAL;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment lineAlign_ = StringAlignmentNear;
  mutable Status lastStatus_ = Ok;
};

}  // namespace Gdiplus
