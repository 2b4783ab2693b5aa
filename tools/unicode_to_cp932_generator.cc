// Writes src/text/unicode_to_cp932_table.h, the Unicode to CP932 table, from glibc's iconv.
//
// Every native build makes it (build/<preset>/unicode_to_cp932_generator); to write the table
// anew:  build/release/unicode_to_cp932_generator > src/text/unicode_to_cp932_table.h
// It encodes each Unicode scalar value on its own with iconv "CP932" and stops with a message on
// anything the table cannot hold (a character beyond the Basic Multilingual Plane that iconv
// converts otherwise than the table's rule for them says, or more than two bytes).
#include <errno.h>
#include <gnu/libc-version.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "table_output.h"
#include "text/unicode_to_cp932.h"

namespace {

using zepra::cp932::kNoBytes;
using zepra::cp932::kNotEncoded;
using zepra::cp932::kPageCount;
using zepra::cp932::kPageSize;
using zepra::tools::print_values;

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr const char* kGuard = "ZEPRA_TEXT_UNICODE_TO_CP932_TABLE_H_";

bool is_surrogate(std::uint32_t code_point) { return code_point >= 0xD800 && code_point <= 0xDFFF; }

std::string utf32be(std::uint32_t code_point) {
  return {static_cast<char>(code_point >> 24), static_cast<char>(code_point >> 16 & 0xFF),
          static_cast<char>(code_point >> 8 & 0xFF), static_cast<char>(code_point & 0xFF)};
}

[[noreturn]] void fail(const char* what, std::uint32_t code_point) {
  zepra::tools::fail("unicode_to_cp932_generator", what, utf32be(code_point));
}

// What iconv makes of `code_point`: its CP932 code (one byte, or lead << 8 | trail), kNoBytes
// when iconv turns it into nothing, or kNotEncoded when iconv cannot convert it.
std::uint16_t encode(iconv_t cd, std::uint32_t code_point) {
  std::string in_bytes = utf32be(code_point);
  unsigned char out[8];
  char* in = in_bytes.data();
  size_t in_left = in_bytes.size();
  char* dst = reinterpret_cast<char*>(out);
  size_t dst_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
    if (errno == EILSEQ && in_left == in_bytes.size()) return kNotEncoded;
    fail("iconv stopped inside the character", code_point);
  }
  size_t length = sizeof out - dst_left;
  if (length == 0) return kNoBytes;
  if (length == 1) return out[0];
  if (length != 2) fail("more than two bytes", code_point);
  std::uint16_t code = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
  if (code == kNotEncoded || code == kNoBytes) fail("a code the table cannot hold", code_point);
  return code;
}

// The codes of the page's code points; empty when none of them has one.
std::vector<std::uint16_t> page_of(iconv_t cd, std::uint32_t page) {
  std::vector<std::uint16_t> codes;
  bool any = false;
  for (std::uint32_t i = 0; i < kPageSize; ++i) {
    std::uint32_t code_point = page * kPageSize + i;
    std::uint16_t code = is_surrogate(code_point) ? kNotEncoded : encode(cd, code_point);
    codes.push_back(code);
    any = any || code != kNotEncoded;
  }
  return any ? codes : std::vector<std::uint16_t>{};
}

// Prints every page that has a code; returns the numbers of those pages.
std::vector<std::uint32_t> print_pages(iconv_t cd) {
  std::vector<std::uint32_t> pages;
  for (std::uint32_t page = 0; page < kPageCount; ++page) {
    std::vector<std::uint16_t> codes = page_of(cd, page);
    if (codes.empty()) continue;
    std::printf("\ninline constexpr std::uint16_t kPage%02X[kPageSize] = {\n", page);
    print_values(codes);
    std::printf("};\n");
    pages.push_back(page);
  }
  return pages;
}

// Beyond the table's pages iconv must convert as the table's rule for them says.
void check_beyond_pages(iconv_t cd) {
  for (std::uint32_t code_point = kPageSize * kPageCount; code_point <= kLastCodePoint;
       ++code_point) {
    if (encode(cd, code_point) != zepra::cp932::encode_beyond_pages(code_point)) {
      fail("a character beyond the table that the rule for them misses", code_point);
    }
  }
}

void print_index(const std::vector<std::uint32_t>& pages) {
  std::printf(
      "\nconstexpr page_index index() {\n  page_index pages{};\n  pages.fill(kNoCodes.data());\n");
  for (std::uint32_t page : pages) std::printf("  pages[0x%02X] = kPage%02X;\n", page, page);
  std::printf("  return pages;\n}\n\ninline constexpr page_index kCodesByPage = index();\n");
}

}  // namespace

int main() {
  iconv_t cd = iconv_open("CP932", "UTF-32BE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    zepra::tools::fail("unicode_to_cp932_generator", "this C library has no CP932 converter", "");
  }
  check_beyond_pages(cd);
  std::printf(
      "// Unicode to CP932 as glibc %s iconv \"CP932\" encodes it, by "
      "tools/unicode_to_cp932_generator.cc.\n",
      gnu_get_libc_version());
  std::printf("#ifndef %s\n#define %s\n", kGuard, kGuard);
  std::printf("\n#include \"text/unicode_to_cp932.h\"\n\nnamespace zepra::cp932::table {\n");
  print_index(print_pages(cd));
  std::printf("\n}  // namespace zepra::cp932::table\n\n#endif  // %s\n", kGuard);
  iconv_close(cd);
  return 0;
}
