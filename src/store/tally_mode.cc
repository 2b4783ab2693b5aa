// The three rows of the tally table and the ways to a row: by command, by command letter, and
// by the commanded row and the settings.
#include "store/tally_mode.h"

#include <iterator>

namespace zepra {
namespace {

constexpr tally_measure kYoubunMeasure = {
    .body = body_measure::youbun_strings,
    .count = &post_counts::youbun_count,
    .rank = &poster_record::youbun_rank,
    .mark = &poster_record::youbun_mark,
};
constexpr tally_measure kBytesMeasure = {
    .body = body_measure::body_bytes,
    .count = &post_counts::byte_count,
    .rank = &poster_record::bytes_rank,
    .mark = &poster_record::bytes_mark,
};

// In the order of run_command.
constexpr tally_mode kModes[] = {
    {
        .command = run_command::posts,
        .letter = 'n',
        .mode_message = &texts::kModePosts,
        .reads_youbun_strings = false,
        .reads_inyou_prefixes = false,
        .measure = nullptr,
        .rank_extension = ".rkn",
        .table = {.console_header = &texts::kPlainHeader,
                  .report_header = &texts::kPlainReportHeader,
                  .separator = &texts::kPlainSeparator,
                  .report_closing_separator = &texts::kPlainSeparator,
                  .row = &texts::kPlainRow,
                  .totals = &texts::kPlainTotals},
        .report_file_name = "rank.txt",
    },
    {
        .command = run_command::youbun,
        .letter = 'y',
        .mode_message = &texts::kModeYoubun,
        .reads_youbun_strings = true,
        .reads_inyou_prefixes = true,
        .measure = &kYoubunMeasure,
        .rank_extension = ".rky",
        .table = {.console_header = &texts::kYoubunHeader,
                  .report_header = &texts::kYoubunHeader,
                  .separator = &texts::kYoubunSeparator,
                  .report_closing_separator = &texts::kYoubunReportClosingSeparator,
                  .row = &texts::kYoubunRow,
                  .totals = &texts::kYoubunTotals},
        .report_file_name = "rank_you.txt",
    },
    {
        .command = run_command::bytes,
        .letter = 'b',
        .mode_message = &texts::kModeBytes,
        .reads_youbun_strings = false,
        .reads_inyou_prefixes = true,
        .measure = &kBytesMeasure,
        .rank_extension = ".rkb",
        .table = {.console_header = &texts::kBytesHeader,
                  .report_header = &texts::kBytesHeader,
                  .separator = &texts::kBytesSeparator,
                  .report_closing_separator = &texts::kBytesSeparator,
                  .row = &texts::kBytesRow,
                  .totals = &texts::kBytesTotals},
        .report_file_name = "rank_bts.txt",
    },
};

static_assert(kModes[static_cast<int>(run_command::posts)].command == run_command::posts);
static_assert(kModes[static_cast<int>(run_command::youbun)].command == run_command::youbun);
static_assert(kModes[static_cast<int>(run_command::bytes)].command == run_command::bytes);

}  // namespace

const tally_mode& mode_of(run_command command) { return kModes[static_cast<int>(command)]; }

const tally_mode* mode_of_letter(char letter) {
  // Setting bit 5 turns an upper case letter into its lower case one and leaves a lower case
  // letter as it is; no other byte becomes a letter.
  char lower = static_cast<char>(letter | 0x20);
  for (const tally_mode& mode : kModes) {
    if (lower == mode.letter) return &mode;
  }
  return nullptr;
}

const tally_mode& tallied_mode(const tally_mode& commanded, const tally_settings& settings) {
  // Youbun strings are read only with command y, and command y without them tallies posts.
  if (settings.youbun_string_count > 0) return mode_of(run_command::youbun);
  return mode_of(commanded.command == run_command::bytes ? run_command::bytes : run_command::posts);
}

}  // namespace zepra
