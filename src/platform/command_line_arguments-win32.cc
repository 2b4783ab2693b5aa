// The command-line arguments on Windows: the UTF-16 command line, converted to CP932.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
// clang-format off
#include <windows.h>
#include <shellapi.h>  // needs windows.h first
// clang-format on

#include "platform/code_page-win32.h"
#include "platform/command_line_arguments.h"

namespace zepra {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(win32::cp932_from_wide(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace zepra
