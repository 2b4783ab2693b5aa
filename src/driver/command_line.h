// Decoding the command line: the command letter, the period dates, the settings path and the
// rank paths.
//
// These functions only compute; the run sequence (run.h) decides the order and the messages.
#ifndef ZEPRA_DRIVER_COMMAND_LINE_H_
#define ZEPRA_DRIVER_COMMAND_LINE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/rank_paths.h"
#include "store/run_period.h"
#include "store/tally_mode.h"

namespace zepra {

// What a first argument of its own asks for instead of a run: "--help" or "-h" the usage text,
// "--version" the version, "--check" the check of zepra.dat; exactly these bytes, nothing else.
enum class info_request { none, usage, version, check };
info_request decode_info_request(std::string_view first_argument);

// The row of the tally table that the first byte of `command` names (n, y, b in either case);
// nullptr for any other first byte or an empty command.
const tally_mode* decode_command(std::string_view command);

// True when a date argument has the yy/mm/dd form: exactly eight bytes, ASCII digits at
// positions 1, 2, 4, 5, 7 and 8, and at positions 3 and 6 any byte but a digit, the month 01 to
// 12 and the day 01 to 31 (the day is not checked against its month: 97/02/30 passes).
bool date_form_ok(std::string_view argument);

struct decoded_date {
  int16_t year = 0;
  uint32_t date = 0;   // yyyymmdd
  char month[3] = {};  // characters 4 and 5 as typed
  char day[3] = {};    // characters 7 and 8 as typed
};

// Reads a date argument by character position: year 1-2, month 4-5, day 7-8 (3 and 6 are never
// looked at). A position past the end of the argument is the end of the text: the joined yymmdd
// text stops at the first such position, month and day keep the characters that exist.
decoded_date decode_date(std::string_view argument);

// The run's period from its two date arguments, each as decode_date reads it.
run_period decode_period(std::string_view start, std::string_view end);

// The settings file of a program whose folder is `program_dir`: "zepra.dat" in it.
std::string settings_path_of(std::string_view program_dir);

// program_dir + the file-name part of file_name (file_name_part: a name with folders gives only
// its part after the last separator) with an extension of up to four characters removed: the
// last five bytes are searched backwards for '.', a directory separator ending the search.
std::string next_rank_base(std::string_view program_dir, std::string_view file_name);

// Appends the extension to a rank path and lower-cases it: the file-name part only where the
// file system tells case apart (byte by byte), the whole path where it does not (its single-byte
// CP932 characters: the trail byte of a double-byte character is kept).
std::string finish_rank_path(std::string path, std::string_view extension);

// The rank paths of a run whose rank files have `extension`: the previous one program_dir +
// rank_file_name (program_dir alone when none was given), the next one next_rank_base of the
// log's name, each finished by finish_rank_path.
rank_paths make_rank_paths(std::string_view program_dir, std::string_view log_name,
                           std::optional<std::string_view> rank_file_name,
                           std::string_view extension);

}  // namespace zepra

#endif  // ZEPRA_DRIVER_COMMAND_LINE_H_
