// The entry point of programs written the platform's way: a plain Win32 program defines WinMain
// and this main calls it; a class-library application defines only its CWinApp object (theApp),
// and this main runs it. Linked from the static library kelimage_main, as a host links SDL's
// main library.
#include <string>

#include <kelimage/platform/afxwin.h>

#ifndef _WIN32
// Weak: a program without WinMain leaves it null and runs its application object instead. (On
// Windows a program with WinMain starts there through the platform's own entry point.)
extern "C" int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) __attribute__((weak));
#endif

int main(int argc, char** argv) {
  // m_lpCmdLine: the arguments after the program's name, as the platform's command line has them
  // (an argument with a space in it is quoted).
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += argument.find_first_of(" \t") != std::string::npos ? '"' + argument + '"' : argument;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
#ifndef _WIN32
  if (&WinMain != nullptr) return WinMain(instance, nullptr, &commandLine[0], SW_SHOWNORMAL);
#endif
  return AfxWinMain(instance, nullptr, &commandLine[0], SW_SHOWNORMAL);
}
