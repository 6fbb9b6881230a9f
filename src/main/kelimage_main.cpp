// The entry point of a program written as a class-library application: it defines only its
// CWinApp object (theApp), and this main runs it. Linked from the static library kelimage_main,
// as a host links SDL's main library.
#include <string>

#include <kelimage/platform/afxwin.h>

int main(int argc, char** argv) {
  // m_lpCmdLine: the arguments after the program's name, as the platform's command line has them
  // (an argument with a space in it is quoted).
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += argument.find_first_of(" \t") != std::string::npos ? '"' + argument + '"' : argument;
  }
  return AfxWinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWNORMAL);
}
