// to_cp932: the CP932 bytes of a UTF-8 string literal, made while compiling.
//
// It encodes each character by the built-in table, exactly as the conversion of UTF-8 input
// does (unicode_to_cp932.h). A character that CP932 lacks, or bytes that are not well-formed
// UTF-8, make it no constant expression: the program does not compile.
#ifndef ZEPRA_TEXT_CP932_LITERAL_H_
#define ZEPRA_TEXT_CP932_LITERAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/unicode_to_cp932.h"
#include "text/unicode_to_cp932_table.h"
#include "text/utf8_sequence.h"

namespace zepra {

// The CP932 bytes of a literal of N code units with its ending NUL. CP932 takes no more bytes
// than UTF-8 for any character, so the bytes and a NUL after them fit in N.
template <size_t N>
struct cp932_literal {
  char bytes[N] = {};
  size_t size = 0;

  constexpr std::string_view view() const { return {bytes, size}; }
};

namespace cp932_literal_errors {
// Not constexpr: reaching either while compiling stops the compilation with its name.
inline void character_that_cp932_lacks() {}
inline void not_well_formed_utf8() {}
}  // namespace cp932_literal_errors

// The CP932 bytes of `utf8`, a UTF-8 literal.
template <size_t N>
consteval cp932_literal<N> to_cp932(const char8_t (&utf8)[N]) {
  unsigned char in[N] = {};
  for (size_t i = 0; i < N; ++i) in[i] = static_cast<unsigned char>(utf8[i]);
  cp932_literal<N> out;
  for (size_t i = 0; i + 1 < N;) {  // up to the ending NUL
    std::uint32_t code_point = 0;
    int length = utf8_sequence_at(in + i, N - 1 - i, code_point);
    if (length <= 0) cp932_literal_errors::not_well_formed_utf8();
    std::uint16_t code = cp932::encode_by(cp932::table::kCodesByPage, code_point);
    if (code == cp932::kNotEncoded) cp932_literal_errors::character_that_cp932_lacks();
    if (code != cp932::kNoBytes) {  // a dropped character gives no bytes
      if (code >= 0x100) out.bytes[out.size++] = static_cast<char>(code >> 8);
      out.bytes[out.size++] = static_cast<char>(code & 0xFF);
    }
    i += static_cast<size_t>(length);
  }
  return out;
}

}  // namespace zepra

#endif  // ZEPRA_TEXT_CP932_LITERAL_H_
