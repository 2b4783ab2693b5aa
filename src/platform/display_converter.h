// Converts CP932 bytes to UTF-8 for display on a UTF-8 terminal.
//
// The converter keeps the lead byte of a double-byte character cut between two calls and joins
// it to the next call's bytes. A byte sequence that is not CP932 gives U+FFFD for its first
// byte and conversion goes on with the next byte; it never stops the output. That walk is the
// same on every platform (display_converter.cc); each twin supplies only the character of one
// CP932 character's bytes: the POSIX build by the built-in table of cp932_to_unicode.h (nothing
// is loaded at run time), the Windows build by the system's code page 932.
#ifndef ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_
#define ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zepra {

class display_converter {
 public:
  display_converter() = default;
  display_converter(const display_converter&) = delete;
  display_converter& operator=(const display_converter&) = delete;

  // Appends the UTF-8 form of `bytes` to `out`; a trailing lead byte waits for the next call.
  void convert(std::string_view bytes, std::string& out);
  // Ends the text: a lead byte still waiting shows as U+FFFD.
  void finish(std::string& out);

 private:
  void convert_pending(bool final, std::string& out);

  std::string pending_;
};

namespace display {

// What cp932_character() gives for bytes that are no character (U+FFFF is none either).
inline constexpr std::uint16_t kNotACharacter = 0xFFFF;

// The twins: the character, of the Basic Multilingual Plane, of one CP932 character's `length`
// bytes (one byte that leads no double-byte character, or a lead byte and the byte after it);
// kNotACharacter when they are none.
std::uint16_t cp932_character(const unsigned char* bytes, std::size_t length);

}  // namespace display
}  // namespace zepra

#endif  // ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_
