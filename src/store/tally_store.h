// The tally store: the whole shared state of one run.
//
// Every table has a fixed size; nothing grows during a run. The run driver fills the run
// settings, read_settings the settings tables, scan_messages and the body measures the poster
// records and the totals, rank_posters reorders the records and fills the ranks,
// update_rank_history the previous ranking and the marks; the reports only read. Stages run one
// after another, so each table has one writer at a time. A value-initialized store
// (`tally_store store;`) is the initial state: everything zero, rank_limit 10. The store holds
// the run's tables only; the file a stage reads comes to it as an input_reader
// (reader/input_reader.h).
//
// Posters: everything the run keeps of one poster is one poster_record, in posters[0] to
// posters[poster_count - 1] (at most 255), in the order the posters first appear until the
// ranking orders them; the ranking moves whole records. The totals of all counted messages
// are a post_counts of their own, which never moves. Counts are 64-bit, so no log a file system
// holds can make them wrap. IDs and handles are fixed-width byte fields (8 and 14 bytes, then a
// NUL) that may hold any byte, NUL included: compare and write them over their full width.
#ifndef ZEPRA_STORE_TALLY_STORE_H_
#define ZEPRA_STORE_TALLY_STORE_H_

#include <algorithm>
#include <cstdint>
#include <string>

namespace zepra {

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

// The command letter of the run: what it was asked to tally beside posts and responses. What
// each command means, and what the run really tallies, is the table of tally_mode.h.
enum class run_command : uint8_t {
  posts,   // n: posts and responses only
  youbun,  // y: also the youbun strings
  bytes,   // b: also the body bytes
};

// Change marks, indexes into the mark texts.
enum change_mark : uint8_t {
  kFellFar = 0,   // fell 4 or more places
  kFell = 1,      // fell 1 to 3 places
  kSame = 2,      // unchanged
  kRose = 3,      // rose 1 to 3 places
  kRoseFar = 4,   // rose 4 or more places
  kNewEntry = 5,  // not in the previous rank file
};

// The five counts of one poster, or the totals of all posters.
struct post_counts {
  uint64_t write_count = 0;     // new posts (column Wri)
  uint64_t response_count = 0;  // responses: subjects beginning "Re:" (column Res)
  uint64_t sum_count = 0;       // every counted post (column Sum)
  uint64_t youbun_count = 0;    // youbun strings in the body lines; youbun tally only
  uint64_t byte_count = 0;      // bytes of the body lines; bytes tally only
};

// One poster: ID, handle, counts, and the ranks and change marks the later stages give it.
struct poster_record : post_counts {
  char id_number[kIdLength + 1] = {};
  char handle_name[kHandleLength + 1] = {};
  uint16_t sum_rank = 0;
  uint16_t youbun_rank = 0;  // youbun tally only
  uint16_t bytes_rank = 0;   // bytes tally only
  uint8_t sum_mark = 0;
  uint8_t youbun_mark = 0;
  uint8_t bytes_mark = 0;
};

// One entry of the previous period's rank file: an ID and its three ranks.
struct prev_entry {
  char id_number[kIdLength + 1] = {};
  uint16_t sum_rank = 0;
  uint16_t youbun_rank = 0;
  uint16_t bytes_rank = 0;
};

struct tally_store {
  // Posters.
  uint16_t poster_count = 0;
  poster_record posters[kMaxPosters] = {};
  post_counts totals;
  // Counted messages whose poster found no free record (more than 255 posters); not counted.
  uint64_t overflow_messages = 0;

  // Previous ranking, entries in prev_ranking[0..prev_count).
  uint16_t prev_count = 0;
  prev_entry prev_ranking[kMaxPrevEntries] = {};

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

// A table's count as the code uses it: the stored count bounded to what its table holds, so that
// no count a test or a damaged input leaves can take a loop past the table's end.
inline int bounded_count(int count, int capacity) { return std::clamp(count, 0, capacity); }
inline int bounded_poster_count(const tally_store& s) {
  return bounded_count(s.poster_count, kMaxPosters);
}
inline int bounded_prev_count(const tally_store& s) {
  return bounded_count(s.prev_count, kMaxPrevEntries);
}
inline int bounded_skip_section_count(const tally_store& s) {
  return bounded_count(s.skip_section_count, kMaxSkipSections);
}
inline int bounded_skip_id_count(const tally_store& s) {
  return bounded_count(s.skip_id_count, kMaxSkipIds);
}
inline int bounded_youbun_string_count(const tally_store& s) {
  return bounded_count(s.youbun_string_count, kMaxYoubunStrings);
}
inline int bounded_inyou_count(const tally_store& s) {
  return bounded_count(s.inyou_count, kMaxInyouPrefixes);
}

}  // namespace zepra

#endif  // ZEPRA_STORE_TALLY_STORE_H_
