// Conversions between the CP932 bytes the tool works on and the UTF-16 text of the Windows API.
//
// The tool's paths and arguments are CP932 bytes. They reach the system through the W functions
// as UTF-16, converted with code page 932 itself, never with the system's ANSI code page, so
// that a Japanese path means the same file whatever that code page is. Bytes that are not CP932
// become the system's replacement character in UTF-16. A UTF-16 character without a CP932 form
// becomes '?', never a look-alike, and cp932_from_wide() reports it.
#ifndef ZEPRA_PLATFORM_CODE_PAGE_WIN32_H_
#define ZEPRA_PLATFORM_CODE_PAGE_WIN32_H_

#include <string>
#include <string_view>

namespace zepra::win32 {

constexpr unsigned kCp932 = 932;

std::wstring wide_from_cp932(std::string_view bytes);

// The CP932 form of `text`; `lossless` (when given) is set false when a character had none.
std::string cp932_from_wide(std::wstring_view text, bool* lossless = nullptr);

}  // namespace zepra::win32

#endif  // ZEPRA_PLATFORM_CODE_PAGE_WIN32_H_
