// Test support: CP932 encoding by a table made on the build machine, for an emulated machine.
#include "support/cp932_text.h"

#ifdef ZEPRA_CP932_TABLE
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zepra::testing {
namespace {

struct cp932_row {
  std::uint16_t code_point;
  std::uint16_t bytes;  // a single byte when below 0x100
};

constexpr cp932_row kRows[] = {
#include ZEPRA_CP932_TABLE
};

// The code point of the UTF-8 sequence at `at` (moved past it); false if it is no BMP character.
bool next_code_point(std::u8string_view utf8, size_t& at, std::uint32_t& code_point) {
  auto lead = static_cast<unsigned char>(utf8[at]);
  size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
  if (length == 0 || at + length > utf8.size()) return false;
  code_point = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
  for (size_t i = 1; i < length; ++i) {
    code_point = code_point << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
  }
  at += length;
  return true;
}

}  // namespace

bool cp932_by_table(std::u8string_view utf8, std::string& out) {
  for (size_t at = 0; at < utf8.size();) {
    std::uint32_t code_point = 0;
    if (!next_code_point(utf8, at, code_point)) return false;
    const cp932_row* row =
        std::lower_bound(std::begin(kRows), std::end(kRows), code_point,
                         [](const cp932_row& r, std::uint32_t c) { return r.code_point < c; });
    if (row == std::end(kRows) || row->code_point != code_point) return false;
    if (row->bytes >= 0x100) out.push_back(static_cast<char>(row->bytes >> 8));
    out.push_back(static_cast<char>(row->bytes & 0xFF));
  }
  return true;
}

}  // namespace zepra::testing
#endif
