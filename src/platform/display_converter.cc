// The walk of the display conversion, by CP932 characters, over what the twins decode.
#include "platform/display_converter.h"

#include "platform/cp932_bytes.h"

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
  const auto* p = reinterpret_cast<const unsigned char*>(pending_.data());
  size_t n = pending_.size();
  size_t i = 0;
  while (i < n) {
    size_t length = is_cp932_lead_byte(p[i]) ? 2 : 1;
    if (i + length > n) {
      if (!final) break;  // its trail byte comes with the next call
      append_utf8(kReplacement, out);
      ++i;
      continue;
    }
    std::uint16_t c = display::cp932_character(p + i, length);
    if (c == display::kNotACharacter) {
      // One replacement for the first byte, and the next byte is read anew.
      append_utf8(kReplacement, out);
      ++i;
      continue;
    }
    append_utf8(c, out);
    i += length;
  }
  pending_.erase(0, i);
}

}  // namespace zepra
