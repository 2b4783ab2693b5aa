// Decoding the arguments: the command letter by the tally table, the dates by character
// position, the settings path and the rank paths from the program's folder, the log name and
// the extension.
#include "driver/command_line.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/program_path.h"
#include "text/decimal.h"
#include "text/lower_ascii.h"

namespace zepra {

info_request decode_info_request(std::string_view first_argument) {
  if (first_argument == "--help" || first_argument == "-h") return info_request::usage;
  if (first_argument == "--version") return info_request::version;
  if (first_argument == "--check") return info_request::check;
  return info_request::none;
}

const tally_mode* decode_command(std::string_view command) {
  if (command.empty()) return nullptr;
  return mode_of_letter(command[0]);
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The two digits at `at` and `at + 1` as a number.
int two_digits(std::string_view argument, size_t at) {
  return (argument[at] - '0') * 10 + (argument[at + 1] - '0');
}

}  // namespace

bool date_form_ok(std::string_view argument) {
  if (argument.size() != 8) return false;
  for (size_t i = 0; i < argument.size(); ++i) {
    bool separator = i == 2 || i == 5;
    if (is_digit(argument[i]) == separator) return false;
  }
  int month = two_digits(argument, 3);
  int day = two_digits(argument, 6);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

// The characters at 1-based positions `first` and `first + 1`, stopping at the end.
void copy_pair(std::string_view argument, size_t first, char (&out)[3]) {
  size_t n = 0;
  for (size_t pos = first; pos <= first + 1 && pos <= argument.size(); ++pos) {
    out[n++] = argument[pos - 1];
  }
  out[n] = '\0';
}

}  // namespace

decoded_date decode_date(std::string_view argument) {
  decoded_date d;
  std::string year_text(argument.substr(0, 2));
  d.year = static_cast<int16_t>(static_cast<uint16_t>(year_from_yy(decimal_value(year_text))));

  std::string yymmdd;
  for (size_t pos : {1, 2, 4, 5, 7, 8}) {
    if (pos > argument.size()) break;
    yymmdd.push_back(argument[pos - 1]);
  }
  d.date = date_from_yymmdd(decimal_value(yymmdd));
  copy_pair(argument, 4, d.month);
  copy_pair(argument, 7, d.day);
  return d;
}

run_period decode_period(std::string_view start, std::string_view end) {
  decoded_date s = decode_date(start);
  decoded_date e = decode_date(end);
  run_period period;
  period.start_year = s.year;
  period.start_date = s.date;
  std::copy(std::begin(s.month), std::end(s.month), period.start_month);
  std::copy(std::begin(s.day), std::end(s.day), period.start_day);
  period.end_year = e.year;
  period.end_date = e.date;
  std::copy(std::begin(e.month), std::end(e.month), period.end_month);
  std::copy(std::begin(e.day), std::end(e.day), period.end_day);
  return period;
}

std::string settings_path_of(std::string_view program_dir) {
  return std::string(program_dir) + "zepra.dat";
}

std::string next_rank_base(std::string_view program_dir, std::string_view file_name) {
  std::string path(program_dir);
  // The rank file lies beside the program, where the next period's rank_file_name finds it:
  // the program's folder followed by an absolute path names no file, and followed by folders
  // ("../logs/") a place outside it or none. A log name with folders gives its file name alone.
  path.append(file_name_part(file_name));
  size_t examined = 0;
  for (size_t i = path.size(); i > 0 && examined < 5; --i, ++examined) {
    char c = path[i - 1];
    if (c == '.') {
      path.resize(i - 1);
      break;
    }
    if (ends_extension_search(c)) break;
  }
  return path;
}

std::string finish_rank_path(std::string path, std::string_view extension) {
  path.append(extension);
  if (file_names_ignore_case()) {
    // The whole path is lowered, and the system reads it as CP932 characters: lowering the
    // trail byte of one would name another folder (ア into ヂ), where the rank files are lost.
    to_lower_ascii_cp932(path.data(), path.size());
    return path;
  }
  size_t name_start = 0;
  for (size_t i = path.size(); i > 0; --i) {
    if (is_directory_separator(path[i - 1])) {
      name_start = i;
      break;
    }
  }
  to_lower_ascii(path.data() + name_start, path.size() - name_start);
  return path;
}

rank_paths make_rank_paths(std::string_view program_dir, std::string_view log_name,
                           std::optional<std::string_view> rank_file_name,
                           std::string_view extension) {
  std::string prev(program_dir);
  if (rank_file_name.has_value()) prev.append(*rank_file_name);
  rank_paths paths;
  paths.prev_rank_path = finish_rank_path(std::move(prev), extension);
  paths.prev_rank_named = rank_file_name.has_value();
  paths.next_rank_path = finish_rank_path(next_rank_base(program_dir, log_name), extension);
  return paths;
}

}  // namespace zepra
