// zepra_gen_log: writes a generated benchmark log, its zepra.dat and the youbun list for grep.
//
//   zepra_gen_log [--text=classic|natural] LOG SIZE SEED SETTINGS [YOUBUN_LIST]
//   zepra_gen_log --settings=TABLE SETTINGS YOUBUN_LIST BYTE_PATTERNS
//
// LOG gets at most SIZE bytes (a number, or with a K, M or G suffix) of whole messages, in
// the text style given (classic by default); SETTINGS gets the matching zepra.dat with the
// classic youbun table; YOUBUN_LIST (by default youbun.txt beside SETTINGS) the 16 youbun
// strings, one a line. Prints one line of key=value figures about the log on standard output.
// The second form writes only the settings of the youbun table TABLE (classic, natural,
// classic256 or natural256), its strings one a line, and the strings as byte patterns for
// ripgrep. Exit status 0, 2 for bad arguments, 1 when a file cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "byte_size.h"
#include "log_generator.h"

namespace {

// The log is written in pieces of about this many bytes.
constexpr size_t kWriteBytes = 1 << 20;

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

int usage() {
  std::cerr << "usage: zepra_gen_log [--text=classic|natural] LOG SIZE SEED SETTINGS "
               "[YOUBUN_LIST]\n"
               "       zepra_gen_log --settings=TABLE SETTINGS YOUBUN_LIST BYTE_PATTERNS\n";
  return 2;
}

int write_table(const std::string& name, char** paths) {
  zepra::bench::youbun_table table;
  if (!zepra::bench::parse_youbun_table(name, table)) return usage();
  if (!write_file(paths[0], zepra::bench::benchmark_settings(table)) ||
      !write_file(paths[1], zepra::bench::youbun_pattern_list(table)) ||
      !write_file(paths[2], zepra::bench::youbun_byte_pattern_list(table))) {
    std::cerr << "zepra_gen_log: cannot write the settings of table " << name << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kSettings = "--settings=";
  constexpr std::string_view kText = "--text=";
  zepra::bench::log_options options;
  if (argc > 1 && std::string_view(argv[1]).starts_with(kSettings)) {
    if (argc != 5) return usage();
    return write_table(std::string(argv[1] + kSettings.size()), argv + 2);
  }
  if (argc > 1 && std::string_view(argv[1]).starts_with(kText)) {
    std::string_view style = argv[1] + kText.size();
    if (style == "natural") {
      options.text = zepra::bench::text_style::natural;
    } else if (style != "classic") {
      return usage();
    }
    --argc;
    ++argv;
  }
  if (argc < 5 || argc > 6) return usage();
  auto size = zepra::bench::parse_byte_size(argv[2]);
  auto seed = zepra::bench::parse_byte_size(argv[3]);
  if (!size || !seed) return usage();
  std::string log_path = argv[1];
  std::string settings_path = argv[4];
  std::string list_path = argc == 6 ? argv[5] : beside(settings_path, "youbun.txt");

  options.size = *size;
  options.seed = *seed;
  zepra::bench::log_generator generator(options);
  std::ofstream log(log_path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  chunk.reserve(kWriteBytes + 64 * 1024);
  bool more = true;
  while (more && log) {
    more = generator.next_message(chunk);
    if (chunk.size() >= kWriteBytes || !more) {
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
