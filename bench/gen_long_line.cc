// zepra_gen_long_line: writes the linear-time case log (see long_line_log.h).
//
//   zepra_gen_long_line LOG SIZE [ID]
//
// LOG gets at most SIZE bytes (a number, or with a K, M or G suffix); ID is the 8-byte poster
// ID of every header, LNG00001 by default. Prints the number of header units and the ID on
// standard output. Exit status 0, 2 for bad arguments, 1 when the log cannot be written.
#include <fstream>
#include <iostream>
#include <string>

#include "byte_size.h"
#include "long_line_log.h"

namespace {

int usage() {
  std::cerr << "usage: zepra_gen_long_line LOG SIZE [ID]   (ID: 8 bytes, no space)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  auto size = zepra::bench::parse_byte_size(argv[2]);
  std::string id = argc == 4 ? argv[3] : std::string(zepra::bench::kLongLineId);
  if (!size || id.size() != 8 || id.find(' ') != std::string::npos) return usage();

  uint64_t units = zepra::bench::long_line_units(*size, id);
  std::ofstream log(argv[1], std::ios::binary | std::ios::trunc);
  zepra::bench::write_long_line_log(*size, id, log);
  log.close();
  if (!log) {
    std::cerr << "zepra_gen_long_line: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << "units=" << units << " id=" << id << "\n";
  return 0;
}
