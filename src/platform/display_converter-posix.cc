// CP932 to UTF-8 display conversion by the built-in CP932 table.
#include <cstdint>

#include "platform/cp932_to_unicode.h"
#include "platform/display_converter.h"

namespace zepra {
namespace {

constexpr std::uint16_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of `c`, a character of the Basic Multilingual Plane, to `out`.
void append_utf8(std::uint16_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

void display_converter::convert(std::string_view bytes, std::string& out) {
  pending_.append(bytes);
  convert_pending(false, out);
}

void display_converter::finish(std::string& out) { convert_pending(true, out); }

void display_converter::convert_pending(bool final, std::string& out) {
  size_t i = 0;
  while (i < pending_.size()) {
    auto c = static_cast<unsigned char>(pending_[i]);
    std::uint16_t single = cp932::single_byte(c);
    if (single != cp932::kLeadByte) {
      append_utf8(single == cp932::kNoCharacter ? kReplacement : single, out);
      ++i;
    } else if (i + 1 < pending_.size()) {
      std::uint16_t pair = cp932::double_byte(c, static_cast<unsigned char>(pending_[i + 1]));
      // Not a character: one replacement for the lead byte, and the next byte is read anew.
      append_utf8(pair == cp932::kNoCharacter ? kReplacement : pair, out);
      i += pair == cp932::kNoCharacter ? 1 : 2;
    } else {
      if (!final) break;  // its trail byte comes with the next call
      append_utf8(kReplacement, out);
      ++i;
    }
  }
  pending_.erase(0, i);
}

}  // namespace zepra
