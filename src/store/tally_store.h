// The tally store: the whole shared state of one run.
//
// Every table has a fixed size; nothing grows during a run. The run driver fills the run
// settings, read_settings the settings tables, scan_messages and the body measures the poster
// tables, rank_posters reorders the poster tables and fills the ranks, update_rank_history the
// previous-ranking tables and the marks; the reports only read. Stages run one after another,
// so each table has one writer at a time. A value-initialized store (`tally_store store;`) is
// the initial state: everything zero, rank_limit 10. The store holds the run's tables only; the
// file a stage reads comes to it as a log_reader (reader/log_reader.h).
//
// Poster tables: posters occupy slots 1..poster_count (at most 255); slot 0 of each count table
// is the totals row. Counts are 64-bit, so no log a file system holds can make them wrap. IDs and
// handles are fixed-width byte fields (8 and 14 bytes, then a NUL) that may hold any byte, NUL
// included: compare and write them over their full width.
#ifndef ZEPRA_STORE_TALLY_STORE_H_
#define ZEPRA_STORE_TALLY_STORE_H_

#include <algorithm>
#include <cstdint>
#include <string>

namespace zepra {

inline constexpr int kPosterSlots = 256;
inline constexpr int kMaxPosters = 255;
inline constexpr int kIdLength = 8;
inline constexpr int kHandleLength = 14;
inline constexpr int kMaxSkipSections = 256;
inline constexpr int kMaxSkipIds = 256;
inline constexpr int kMaxYoubunStrings = 256;
inline constexpr int kMaxYoubunLength = 18;
inline constexpr int kMaxInyouPrefixes = 128;
inline constexpr int kMaxInyouLength = 8;
inline constexpr int kMaxPrevEntries = 255;

// The command letter of the run: what it was asked to tally beside posts and responses.
enum class run_command : uint8_t {
  posts,   // n: posts and responses only
  youbun,  // y: also the youbun strings
  bytes,   // b: also the body bytes
};

// What the run really tallies beside posts and responses: the youbun strings exactly when a
// youbun string was read (only command y reads them); the body bytes when none was read and the
// command is b. Decided by tally_of() alone.
enum class tally_kind : uint8_t { posts, youbun, bytes };

// Change marks, indexes into the mark texts.
enum change_mark : uint8_t {
  kFellFar = 0,   // fell 4 or more places
  kFell = 1,      // fell 1 to 3 places
  kSame = 2,      // unchanged
  kRose = 3,      // rose 1 to 3 places
  kRoseFar = 4,   // rose 4 or more places
  kNewEntry = 5,  // not in the previous rank file
};

struct tally_store {
  // Poster tables.
  uint16_t poster_count = 0;
  char id_numbers[kPosterSlots][kIdLength + 1] = {};
  char handle_names[kPosterSlots][kHandleLength + 1] = {};
  uint64_t write_counts[kPosterSlots] = {};
  uint64_t response_counts[kPosterSlots] = {};
  uint64_t sum_counts[kPosterSlots] = {};
  uint64_t youbun_counts[kPosterSlots] = {};
  uint64_t byte_counts[kPosterSlots] = {};
  uint16_t sum_ranks[kPosterSlots] = {};
  uint16_t youbun_ranks[kPosterSlots] = {};
  uint16_t bytes_ranks[kPosterSlots] = {};
  uint8_t sum_marks[kPosterSlots] = {};
  uint8_t youbun_marks[kPosterSlots] = {};
  uint8_t bytes_marks[kPosterSlots] = {};
  // Counted messages whose poster found no free slot (more than 255 posters); not counted.
  uint64_t overflow_messages = 0;

  // Previous ranking, entries in slots 1..prev_count.
  uint16_t prev_count = 0;
  char prev_ids[kPosterSlots][kIdLength + 1] = {};
  uint16_t prev_sum_ranks[kPosterSlots] = {};
  uint16_t prev_youbun_ranks[kPosterSlots] = {};
  uint16_t prev_bytes_ranks[kPosterSlots] = {};

  // Settings.
  uint8_t skip_sections[kMaxSkipSections] = {};
  uint16_t skip_section_count = 0;
  char skip_ids[kMaxSkipIds][kIdLength + 1] = {};
  uint16_t skip_id_count = 0;
  char youbun_strings[kMaxYoubunStrings][kMaxYoubunLength + 3] = {};
  uint16_t youbun_lengths[kMaxYoubunStrings] = {};
  uint16_t youbun_string_count = 0;
  char inyou_prefixes[kMaxInyouPrefixes][kMaxInyouLength + 3] = {};
  uint16_t inyou_lengths[kMaxInyouPrefixes] = {};
  uint16_t inyou_count = 0;
  int16_t rank_limit = 10;  // compared as unsigned 16-bit, echoed signed

  // Run settings.
  run_command command = run_command::posts;
  int16_t start_year = 0;
  int16_t end_year = 0;
  uint32_t start_date = 0;
  uint32_t end_date = 0;
  // The two characters typed for month and day (fewer when the argument was short), and a NUL.
  char start_month[3] = {};
  char start_day[3] = {};
  char end_month[3] = {};
  char end_day[3] = {};
  std::string program_dir;
  std::string prev_rank_path;
  bool prev_rank_named = false;  // rank_file_name was given on the command line
  std::string next_rank_path;
};

inline tally_kind tally_of(const tally_store& s) {
  if (s.youbun_string_count > 0) return tally_kind::youbun;
  return s.command == run_command::bytes ? tally_kind::bytes : tally_kind::posts;
}

// A table's count as the code uses it: never more than the table holds, whatever was stored.
inline int bounded_count(int count, int capacity) { return std::clamp(count, 0, capacity); }
inline int poster_entries(const tally_store& s) {
  return bounded_count(s.poster_count, kMaxPosters);
}
inline int prev_entries(const tally_store& s) {
  return bounded_count(s.prev_count, kMaxPrevEntries);
}
inline int skip_section_entries(const tally_store& s) {
  return bounded_count(s.skip_section_count, kMaxSkipSections);
}
inline int skip_id_entries(const tally_store& s) {
  return bounded_count(s.skip_id_count, kMaxSkipIds);
}
inline int youbun_entries(const tally_store& s) {
  return bounded_count(s.youbun_string_count, kMaxYoubunStrings);
}
inline int inyou_entries(const tally_store& s) {
  return bounded_count(s.inyou_count, kMaxInyouPrefixes);
}

}  // namespace zepra

#endif  // ZEPRA_STORE_TALLY_STORE_H_
