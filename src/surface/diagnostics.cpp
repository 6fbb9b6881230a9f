// The library's own lines in the opt-in diagnostic log.
#include "surface/diagnostics_p.h"

#include <kelimage/platform/keldiag.h>

namespace kel {

void LogIfNoFont(const CKelFont* font, const char* text) {
  if (font != nullptr || !KelLogEnabled()) return;
  KelLog("text sprite '%.60s' added while the surface has no font: it shows no text (call SetNowFont first)",
         text != nullptr ? text : "");
}

}  // namespace kel
