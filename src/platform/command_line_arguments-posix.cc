// The command-line arguments on POSIX: argv as given.
#include "platform/command_line_arguments.h"

namespace zepra {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

}  // namespace zepra
