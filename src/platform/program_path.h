// The program's own location and the path rules of the platform.
//
// program_path() is the absolute path of the running executable as the system reports it (on
// Windows as CP932 bytes); `argv0` is the fallback where the system does not say.
// folder_of() keeps a path up to and including its last directory separator (empty when it has
// none; on Windows a 0x5C that is the trail byte of a double-byte character is no separator).
// The other functions state how this platform's paths are read: which bytes separate
// directories, which bytes end the search for a file extension, whether a path is absolute
// (POSIX: it begins with '/'; Windows: a drive letter and a colon, or a '\\' or '/' at the
// start), where its file-name part begins, and whether the file system ignores letter case.
#ifndef ZEPRA_PLATFORM_PROGRAM_PATH_H_
#define ZEPRA_PLATFORM_PROGRAM_PATH_H_

#include <string>
#include <string_view>

namespace zepra {

std::string program_path(const char* argv0);
std::string folder_of(std::string_view path);

bool is_directory_separator(char c);
bool is_absolute_path(std::string_view path);
// The part of `path` after its folder part: after its last separator, and on Windows also after
// the colon of a drive letter that begins it ("C:pz.log" gives "pz.log"); the whole path when
// it has no folder part.
std::string_view file_name_part(std::string_view path);
// Bytes that end the backward search for a log file's extension.
bool ends_extension_search(char c);
// True where the file system ignores case, so a whole path may be lower-cased; false where
// only the file-name part (after the last separator) is lower-cased.
bool file_names_ignore_case();

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_PROGRAM_PATH_H_
