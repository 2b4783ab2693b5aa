// What the table generators share: stopping with a message, and printing a table's values.
#ifndef ZEPRA_TOOLS_TABLE_OUTPUT_H_
#define ZEPRA_TOOLS_TABLE_OUTPUT_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zepra::tools {

// Stops the generator: its name, what went wrong and the bytes it went wrong on, in hex.
[[noreturn]] inline void fail(const char* generator, const char* what, const std::string& bytes) {
  std::fprintf(stderr, "%s: %s:", generator, what);
  for (char c : bytes) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::exit(1);
}

// Prints `values` as the body of a braced list, twelve to a line as clang-format sets them.
inline void print_values(const std::vector<std::uint16_t>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    std::printf(i % 12 == 0 ? "    0x%04X," : " 0x%04X,", values[i]);
    if (i % 12 == 11 || i + 1 == values.size()) std::printf("\n");
  }
}

}  // namespace zepra::tools

#endif  // ZEPRA_TOOLS_TABLE_OUTPUT_H_
