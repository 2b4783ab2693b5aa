// The program path and path rules on Windows: '\' and '/' separate directories, paths are CP932.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>
#include <vector>

#include "platform/code_page-win32.h"
#include "platform/cp932_bytes.h"
#include "platform/program_path.h"

namespace zepra {
namespace {

// The longest path the system hands out, in UTF-16 units.
constexpr size_t kLongestPath = 32768;

std::wstring module_file_name() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::wstring();
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    if (buffer.size() >= kLongestPath) return std::wstring();
    buffer.resize(buffer.size() * 2);  // the name was cut: ask again with more room
  }
}

// The 8.3 form of a path, or an empty text where the volume keeps none.
std::wstring short_path(const std::wstring& path) {
  DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return std::wstring();
  std::vector<wchar_t> buffer(n);
  DWORD got = GetShortPathNameW(path.c_str(), buffer.data(), n);
  if (got == 0 || got >= n) return std::wstring();
  return std::wstring(buffer.data(), got);
}

}  // namespace

std::string program_path(const char* argv0) {
  std::wstring path = module_file_name();
  if (path.empty()) return argv0 != nullptr ? std::string(argv0) : std::string();
  bool lossless = true;
  std::string bytes = win32::cp932_from_wide(path, &lossless);
  if (!lossless) {
    // A folder name with characters that CP932 lacks: its short name is plain ASCII as a rule.
    std::wstring alias = short_path(path);
    bool alias_lossless = true;
    std::string alias_bytes = win32::cp932_from_wide(alias, &alias_lossless);
    if (!alias.empty() && alias_lossless) return alias_bytes;
  }
  return bytes;
}

namespace {

// Where the part after the last separator begins. Walks forward by characters: the trail byte
// of a double-byte character may be 0x5C, which is part of that character (as in 表 or ソ) and
// not a separator.
size_t part_start(std::string_view path) {
  size_t end = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (is_cp932_lead_byte(static_cast<unsigned char>(path[i]))) {
      ++i;
      continue;
    }
    if (is_directory_separator(path[i])) end = i + 1;
  }
  return end;
}

// A drive letter and its colon, as in "C:\\Logs" or "C:pz.log".
bool begins_with_drive(std::string_view path) {
  return path.size() >= 2 &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':';
}

}  // namespace

std::string folder_of(std::string_view path) {
  return std::string(path.substr(0, part_start(path)));
}

bool is_directory_separator(char c) { return c == '\\' || c == '/'; }

bool is_absolute_path(std::string_view path) {
  return (!path.empty() && is_directory_separator(path[0])) || begins_with_drive(path);
}

std::string_view file_name_part(std::string_view path) {
  size_t start = part_start(path);
  if (start == 0 && begins_with_drive(path)) start = 2;
  return path.substr(start);
}
bool ends_extension_search(char c) { return c == '\\' || c == '/' || c == ':'; }
bool file_names_ignore_case() { return true; }

}  // namespace zepra
