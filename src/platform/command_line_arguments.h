// The command-line arguments after the program's name, as the bytes the tool works on.
//
// On POSIX they are argv as the system passes it. On Windows they are taken from the process's
// UTF-16 command line and converted to CP932, so that a Japanese file name arrives as its CP932
// bytes whatever the system's ANSI code page is (the C runtime's argv would hold that code
// page's bytes, or '?' for characters it lacks); `argv` is used only where the system gives
// no command line.
#ifndef ZEPRA_PLATFORM_COMMAND_LINE_ARGUMENTS_H_
#define ZEPRA_PLATFORM_COMMAND_LINE_ARGUMENTS_H_

#include <string>
#include <vector>

namespace zepra {

std::vector<std::string> command_line_arguments(int argc, char** argv);

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_COMMAND_LINE_ARGUMENTS_H_
