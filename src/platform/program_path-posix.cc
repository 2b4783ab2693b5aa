// The program path and path rules on POSIX: '/' is the only separator.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/program_path.h"

namespace zepra {

// Finds the running executable and splits paths at '/'. The system's own link is tried first, then
// argv0 resolved, then argv0 as given. folder_of() and file_name_part() cut after the same last
// slash, so their results joined restore the path.
std::string program_path(const char* argv0) {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) break;
    // readlink() cuts a long target without an error, so a full buffer may hold only part of it:
    // retry with twice the room.
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
  if (argv0 == nullptr) return std::string();
  if (char* resolved = ::realpath(argv0, nullptr)) {
    std::string path(resolved);
    ::free(resolved);
    return path;
  }
  return std::string(argv0);
}

std::string folder_of(std::string_view path) {
  // "a/b" stops at i = 2 and gives "a/".
  for (size_t i = path.size(); i > 0; --i) {
    if (is_directory_separator(path[i - 1])) return std::string(path.substr(0, i));
  }
  return std::string();
}

bool is_directory_separator(char c) { return c == '/'; }
bool is_absolute_path(std::string_view path) { return path.starts_with('/'); }

std::string_view file_name_part(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool ends_extension_search(char c) { return c == '/'; }
bool file_names_ignore_case() { return false; }

}  // namespace zepra
