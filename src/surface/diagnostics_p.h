#pragma once
// What the library itself says in the opt-in diagnostic log (the platform layer says why a
// picture or font did not load). Silent unless the host turned the log on.
class CKelFont;

namespace kel {

// A text sprite added while the surface has no font (SetNowFont) shows no text: say so.
void LogIfNoFont(const CKelFont* font, const char* text);

}  // namespace kel
