// Writes src/platform/cp932_to_unicode.cc, the CP932 to Unicode table, from glibc's iconv.
//
// Every native build makes it (build/<preset>/cp932_to_unicode_generator); to write the table
// anew:  build/release/cp932_to_unicode_generator > src/platform/cp932_to_unicode.cc
// It decodes each single byte and each lead/trail pair on its own with iconv "CP932" and stops
// with a message on anything the table cannot hold (an outcome other than one character of the
// Basic Multilingual Plane, a cut character or an invalid sequence).
#include <errno.h>
#include <gnu/libc-version.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp932_to_unicode.h"
#include "table_output.h"

namespace {

using zepra::cp932::kFirstTrail;
using zepra::cp932::kLastTrail;
using zepra::cp932::kLeadByte;
using zepra::cp932::kNoCharacter;

using zepra::tools::print_values;

[[noreturn]] void fail(const char* what, const std::string& bytes) {
  zepra::tools::fail("cp932_to_unicode_generator", what, bytes);
}

// What iconv makes of `bytes`: the code point of the one character they are, kLeadByte when
// they are the start of one, or kNoCharacter when the first byte starts no character.
std::uint16_t decode(iconv_t cd, std::string bytes) {
  const std::string shown = bytes;
  unsigned char out[8];
  char* in = bytes.data();
  size_t in_left = bytes.size();
  char* dst = reinterpret_cast<char*>(out);
  size_t dst_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
    if (errno == EINVAL) return kLeadByte;
    if (errno == EILSEQ && in_left == bytes.size()) return kNoCharacter;
    fail("iconv stopped inside the bytes", shown);
  }
  if (sizeof out - dst_left != 4) fail("not one character", shown);
  std::uint32_t code_point = std::uint32_t{out[0]} << 24 | std::uint32_t{out[1]} << 16 |
                             std::uint32_t{out[2]} << 8 | out[3];
  bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point >= kLeadByte || surrogate) fail("a character the table cannot hold", shown);
  return static_cast<std::uint16_t>(code_point);
}

// The characters of the pairs that `lead` starts, by trail byte; empty if there are none.
std::vector<std::uint16_t> row_of(iconv_t cd, int lead) {
  std::vector<std::uint16_t> row;
  bool any = false;
  for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
    std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
    std::uint16_t c = decode(cd, pair);
    if (c == kLeadByte) fail("a character longer than two bytes", pair);
    row.push_back(c);
    any = any || c != kNoCharacter;
  }
  for (int trail : {0x00, 0x3F, 0xFD, 0xFE, 0xFF}) {  // outside the row: never a character
    std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
    if (decode(cd, pair) != kNoCharacter) fail("a character outside 0x40 to 0xFC", pair);
  }
  return any ? row : std::vector<std::uint16_t>{};
}

// Prints the row of each lead byte that leads any character; returns those lead bytes.
std::vector<int> print_rows(iconv_t cd, const std::vector<std::uint16_t>& single) {
  std::vector<int> leads;
  for (int lead = 0; lead < 256; ++lead) {
    if (single[lead] != kLeadByte) continue;
    std::vector<std::uint16_t> row = row_of(cd, lead);
    if (row.empty()) continue;
    std::printf("\nconstexpr std::uint16_t kRow%02X[kTrailCount] = {\n", lead);
    print_values(row);
    std::printf("};\n");
    leads.push_back(lead);
  }
  return leads;
}

// Prints the rows by lead byte and the single bytes, the two tables of cp932_to_unicode.h.
void print_tables(const std::vector<int>& leads, const std::vector<std::uint16_t>& single) {
  std::printf("\nconstexpr std::array<const std::uint16_t*, 256> rows_by_lead() {\n");
  std::printf("  std::array<const std::uint16_t*, 256> rows{};\n");
  for (int lead : leads) std::printf("  rows[0x%02X] = kRow%02X;\n", lead, lead);
  std::printf("  return rows;\n}\n\n}  // namespace\n\n");
  std::printf("const std::uint16_t kSingleByte[256] = {\n");
  print_values(single);
  std::printf("};\n\nconstinit const std::array<const std::uint16_t*, 256> kDoubleByte =");
  std::printf(" rows_by_lead();\n");
}

}  // namespace

int main() {
  iconv_t cd = iconv_open("UTF-32BE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) fail("this C library has no CP932 converter", "");
  std::vector<std::uint16_t> single;
  for (int byte = 0; byte < 256; ++byte) single.push_back(decode(cd, {static_cast<char>(byte)}));
  std::printf(
      "// CP932 to Unicode as glibc %s iconv \"CP932\" decodes it, by "
      "tools/cp932_to_unicode_generator.cc.\n",
      gnu_get_libc_version());
  std::printf(
      "#include \"platform/cp932_to_unicode.h\"\n\nnamespace zepra::cp932 {\nnamespace {\n");
  print_tables(print_rows(cd, single), single);
  std::printf("\n}  // namespace zepra::cp932\n");
  iconv_close(cd);
  return 0;
}
