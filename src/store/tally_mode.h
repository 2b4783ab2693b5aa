// tally_mode: the one table of what differs between the three tallies, read by every stage.
//
// A row per tally: posts alone (command n), posts and youbun strings (command y), posts and
// body bytes (command b). The command letter of a run names a row, the commanded row: it says
// which settings the settings reader takes and which mode message the run prints. The row the
// run tallies is tallied_mode(commanded, settings), decided once the settings are read: the
// youbun row exactly when a youbun string was read (only command y reads them), the bytes row
// when none was read and the command is b, the posts row otherwise. The run hands that row to
// every later stage, and its columns are what they follow: the measure the scan counts in each
// body and the ranking orders by before the sum, the rank file extension, the ranking table's
// texts, the report file's name and the lists the settings echo shows. No stage tells the
// tallies apart in any other way.
#ifndef ZEPRA_STORE_TALLY_MODE_H_
#define ZEPRA_STORE_TALLY_MODE_H_

#include <cstdint>
#include <string_view>

#include "store/poster_record.h"
#include "store/tally_settings.h"
#include "text/texts.h"

namespace zepra {

// The command letter of the run: what it was asked to tally beside posts and responses. What
// each command means, and what the run really tallies, is the table below.
enum class run_command : uint8_t {
  posts,   // n: posts and responses only
  youbun,  // y: also the youbun strings
  bytes,   // b: also the body bytes
};

// What the scan counts in each message body beside the post itself.
enum class body_measure : uint8_t {
  youbun_strings,  // occurrences of the youbun strings outside quotation lines
  body_bytes,      // bytes of the body lines outside quotation lines
};

// A measure beside the posts: what the body walk counts, and the members of the poster records
// (and of the totals) that hold it, which the ranking orders by and the table's measure columns
// show.
struct tally_measure {
  body_measure body;
  uint64_t post_counts::*count;
  uint16_t poster_record::*rank;
  uint8_t poster_record::*mark;
};

// The fixed texts of the ranking table in one tally, for the console and the report file.
struct table_texts {
  const fixed_text* console_header;
  const fixed_text* report_header;
  const fixed_text* separator;                 // before the rows, and after them on the console
  const fixed_text* report_closing_separator;  // after the rows in the report file
  const fixed_text* row;
  const fixed_text* totals;
};

struct tally_mode {
  run_command command;  // the row's own name
  char letter;          // its command letter, lower case; the upper case letter names it too
  const fixed_text* mode_message;
  // The settings reader takes "youbun=" lines, and the report's settings echo lists the youbun
  // strings.
  bool reads_youbun_strings;
  bool reads_inyou_prefixes;     // ... "inyou=" lines, and the echo ends with the inyou list
  const tally_measure* measure;  // nullptr: posts alone
  std::string_view rank_extension;
  table_texts table;
  std::string_view report_file_name;
};

// The row of a command.
const tally_mode& mode_of(run_command command);

// The row of the command letter `letter` in either case, or nullptr for any other byte.
const tally_mode* mode_of_letter(char letter);

// The row the run tallies, as the commanded row and the settings read for it decide it.
const tally_mode& tallied_mode(const tally_mode& commanded, const tally_settings& settings);

}  // namespace zepra

#endif  // ZEPRA_STORE_TALLY_MODE_H_
