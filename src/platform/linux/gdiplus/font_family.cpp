// FontFamily: a name looked up among the installed fonts through fontconfig. A name counts as
// found when the best match is that family, or one that fontconfig's configuration binds to
// it strongly (the metric-compatible aliases, such as "Arial" for "Liberation Sans"). The weak
// fallbacks fontconfig appends for any name (the default sans-serif list) do not count: an
// unknown name gives FontFamilyNotFound instead of a stand-in.
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <strings.h>

#include <vector>

#include <kelimage/platform/gdiplus.h>

#include "wide_text_p.h"

namespace Gdiplus {
namespace {

std::vector<std::string> StronglyBoundFamilies(FcPattern* pattern) {
  std::vector<std::string> names;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (value.type == FcTypeString && binding != FcValueBindingWeak) {
      names.emplace_back(reinterpret_cast<const char*>(value.u.s));
    }
  }
  return names;
}

std::string MatchedFamily(FcPattern* match, const std::vector<std::string>& accepted) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    for (const std::string& name : accepted) {
      if (strcasecmp(name.c_str(), reinterpret_cast<const char*>(family)) == 0) {
        FcChar8* primary = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &primary);
        return reinterpret_cast<const char*>(primary);
      }
    }
  }
  return std::string();
}

// The installed family a name stands for, or an empty string.
std::string ResolveFamily(const std::string& name) {
  if (name.empty()) return std::string();
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::string();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  const std::vector<std::string> accepted = StronglyBoundFamilies(pattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string family;
  if (match != nullptr) {
    family = MatchedFamily(match, accepted);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

FontFamily::FontFamily() {
  if (!GdiplusIsStarted()) lastStatus_ = GdiplusNotInitialized;
}

FontFamily::FontFamily(const WCHAR* name, const FontCollection* /*fontCollection*/) {
  if (!GdiplusIsStarted()) {
    lastStatus_ = GdiplusNotInitialized;
    return;
  }
  if (name == nullptr) {
    lastStatus_ = InvalidParameter;
    return;
  }
  family_ = ResolveFamily(kelplat::WideToUtf8(name));
  if (family_.empty()) lastStatus_ = FontFamilyNotFound;
}

FontFamily::~FontFamily() = default;

BOOL FontFamily::IsAvailable() const { return family_.empty() ? FALSE : TRUE; }

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], LANGID /*language*/) const {
  if (name == nullptr) return lastStatus_ = InvalidParameter;
  name[0] = 0;
  if (family_.empty()) return lastStatus_ = InvalidParameter;
  glong count = 0;
  gunichar* wide = g_utf8_to_ucs4_fast(family_.c_str(), -1, &count);
  glong i = 0;
  for (; i < count && i < LF_FACESIZE - 1; ++i) name[i] = static_cast<WCHAR>(wide[i]);
  name[i] = 0;
  g_free(wide);
  return Ok;
}

Status FontFamily::GetLastStatus() const {
  Status status = lastStatus_;
  lastStatus_ = Ok;
  return status;
}

}  // namespace Gdiplus
