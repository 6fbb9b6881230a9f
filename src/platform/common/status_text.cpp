// Names of the GDI+ status values, for messages a person reads.
#include <kelimage/platform/keldiag.h>

const char* KelStatusText(Gdiplus::Status status) {
  // In the order of the values, 0 to 21.
  static const char* const kNames[] = {"Ok",
                                       "GenericError",
                                       "InvalidParameter",
                                       "OutOfMemory",
                                       "ObjectBusy",
                                       "InsufficientBuffer",
                                       "NotImplemented",
                                       "Win32Error",
                                       "WrongState",
                                       "Aborted",
                                       "FileNotFound",
                                       "ValueOverflow",
                                       "AccessDenied",
                                       "UnknownImageFormat",
                                       "FontFamilyNotFound",
                                       "FontStyleNotFound",
                                       "NotTrueTypeFont",
                                       "UnsupportedGdiplusVersion",
                                       "GdiplusNotInitialized",
                                       "PropertyNotFound",
                                       "PropertyNotSupported",
                                       "ProfileNotFound"};
  const int value = static_cast<int>(status);
  if (value < 0 || value >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "unknown status";
  return kNames[value];
}
