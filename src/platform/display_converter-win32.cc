// The character of CP932 bytes for display, through the Windows code page functions.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/code_page-win32.h"
#include "platform/display_converter.h"

namespace zepra::display {
namespace {

// Single bytes that are no CP932 character. The system maps some of them to private or control
// characters; they show as U+FFFD here, as the POSIX build shows them.
bool is_stray_byte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

}  // namespace

std::uint16_t cp932_character(const unsigned char* bytes, std::size_t length) {
  if (length == 1 && is_stray_byte(bytes[0])) return kNotACharacter;
  wchar_t c = 0;
  if (MultiByteToWideChar(win32::kCp932, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                          static_cast<int>(length), &c, 1) != 1) {
    return kNotACharacter;
  }
  return static_cast<std::uint16_t>(c);
}

}  // namespace zepra::display
