// Converts CP932 bytes to UTF-8 for display on a UTF-8 terminal.
//
// The converter keeps the lead byte of a double-byte character cut between two calls and joins
// it to the next call's bytes. A byte sequence that is not CP932 gives U+FFFD for its first
// byte and conversion goes on with the next byte; it never stops the output. The POSIX build
// converts by the built-in table of cp932_to_unicode.h (nothing is loaded at run time), the
// Windows build by the system's code page 932.
#ifndef ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_
#define ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_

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

}  // namespace zepra

#endif  // ZEPRA_PLATFORM_DISPLAY_CONVERTER_H_
