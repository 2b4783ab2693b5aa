// The character of CP932 bytes for display, by the built-in CP932 table.
#include "platform/cp932_to_unicode.h"
#include "platform/display_converter.h"

namespace zepra::display {

// The table's kNoCharacter is kNotACharacter.
static_assert(cp932::kNoCharacter == kNotACharacter);

std::uint16_t cp932_character(const unsigned char* bytes, std::size_t length) {
  if (length == 2) return cp932::double_byte(bytes[0], bytes[1]);
  std::uint16_t c = cp932::single_byte(bytes[0]);
  return c == cp932::kLeadByte ? kNotACharacter : c;
}

}  // namespace zepra::display
