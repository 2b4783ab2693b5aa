// zepra_gen_log: writes a generated benchmark log, its zepra.dat and the youbun list for grep.
//
//   zepra_gen_log LOG SIZE SEED SETTINGS [YOUBUN_LIST]
//
// LOG gets at most SIZE bytes (a number, or with a K, M or G suffix) of whole messages;
// SETTINGS gets the matching zepra.dat; YOUBUN_LIST (by default youbun.txt beside SETTINGS)
// the 16 youbun strings, one a line. Prints one line of key=value figures about the log on
// standard output. Exit status 0, 2 for bad arguments, 1 when a file cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "byte_size.h"
#include "log_generator.h"

namespace {

constexpr size_t kChunk = 1 << 20;

int usage() {
  std::cerr << "usage: zepra_gen_log LOG SIZE SEED SETTINGS [YOUBUN_LIST]\n";
  return 2;
}

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return static_cast<bool>(f);
}

std::string beside(const std::string& path, const std::string& name) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 6) return usage();
  auto size = zepra::bench::parse_byte_size(argv[2]);
  auto seed = zepra::bench::parse_byte_size(argv[3]);
  if (!size || !seed) return usage();
  std::string log_path = argv[1];
  std::string settings_path = argv[4];
  std::string list_path = argc == 6 ? argv[5] : beside(settings_path, "youbun.txt");

  zepra::bench::log_options options;
  options.size = *size;
  options.seed = *seed;
  zepra::bench::log_generator generator(options);
  std::ofstream log(log_path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  chunk.reserve(kChunk + 64 * 1024);
  bool more = true;
  while (more && log) {
    more = generator.next_message(chunk);
    if (chunk.size() >= kChunk || !more) {
      log.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  log.close();
  if (!log) {
    std::cerr << "zepra_gen_log: cannot write " << log_path << "\n";
    return 1;
  }
  if (!write_file(settings_path, zepra::bench::benchmark_settings()) ||
      !write_file(list_path, zepra::bench::youbun_pattern_list())) {
    std::cerr << "zepra_gen_log: cannot write " << settings_path << " or " << list_path << "\n";
    return 1;
  }

  const zepra::bench::log_summary& s = generator.summary();
  std::cout << "bytes=" << s.bytes << " messages=" << s.messages << " responses=" << s.responses
            << " posters=" << s.posters << " lines=" << s.lines << " quote_lines=" << s.quote_lines
            << " long_lines=" << s.long_lines << " youbun_placed=" << s.youbun_placed
            << " first_day=" << zepra::bench::kFirstDay << " last_day=" << zepra::bench::kLastDay
            << "\n";
  return 0;
}
