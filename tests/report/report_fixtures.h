// Report test support: CP932 expectations from readable text and tally stores with posters.
#ifndef ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_
#define ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/tally_store.h"
#include "support/cp932_text.h"

namespace zepra::testing {

// `utf8` encoded as CP932, each LF written as CR LF: the bytes the tool writes for that text.
inline std::string written(std::u8string_view utf8) { return crlf(cp932(utf8)); }

// The lines of `text` without their CR LF; a trailing piece without CR LF is a line too.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.emplace_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// A value-initialized store on the heap (the store is large).
inline std::unique_ptr<tally_store> new_store() { return std::make_unique<tally_store>(); }

struct poster_row {
  std::string_view id;
  std::string_view handle;
  uint64_t writes = 0;
  uint64_t responses = 0;
  uint16_t sum_rank = 1;
  uint8_t sum_mark = kNewEntry;
  uint64_t youbun = 0;
  uint16_t youbun_rank = 0;
  uint8_t youbun_mark = kNewEntry;
  uint64_t bytes = 0;
  uint16_t bytes_rank = 0;
  uint8_t bytes_mark = kNewEntry;
};

template <size_t N>
void put_field(char (&field)[N], std::string_view bytes) {
  std::fill(field, field + N - 1, ' ');
  std::copy_n(bytes.data(), std::min(bytes.size(), N - 1), field);
  field[N - 1] = '\0';
}

// Puts `p` into the next poster slot (ID and handle padded with spaces) and adds its counts to
// the totals row.
inline void add_poster(tally_store& store, const poster_row& p) {
  int i = ++store.poster_count;
  put_field(store.id_numbers[i], p.id);
  put_field(store.handle_names[i], p.handle);
  store.write_counts[i] = p.writes;
  store.response_counts[i] = p.responses;
  store.sum_counts[i] = p.writes + p.responses;
  store.sum_ranks[i] = p.sum_rank;
  store.sum_marks[i] = p.sum_mark;
  store.youbun_counts[i] = p.youbun;
  store.youbun_ranks[i] = p.youbun_rank;
  store.youbun_marks[i] = p.youbun_mark;
  store.byte_counts[i] = p.bytes;
  store.bytes_ranks[i] = p.bytes_rank;
  store.bytes_marks[i] = p.bytes_mark;
  store.write_counts[0] += p.writes;
  store.response_counts[0] += p.responses;
  store.sum_counts[0] += p.writes + p.responses;
  store.youbun_counts[0] += p.youbun;
  store.byte_counts[0] += p.bytes;
}

// Stores the youbun strings of a settings file (which makes the youbun tally effective).
inline void set_youbun_strings(tally_store& store, const std::vector<std::string_view>& items) {
  store.command = run_command::youbun;
  store.youbun_string_count = 0;
  for (std::string_view s : items) {
    int k = store.youbun_string_count++;
    std::copy_n(s.data(), s.size(), store.youbun_strings[k]);
    store.youbun_lengths[k] = static_cast<uint16_t>(s.size());
  }
}

inline void set_inyou_prefixes(tally_store& store, const std::vector<std::string_view>& items) {
  store.inyou_count = 0;
  for (std::string_view s : items) {
    int k = store.inyou_count++;
    std::copy_n(s.data(), s.size(), store.inyou_prefixes[k]);
    store.inyou_lengths[k] = static_cast<uint16_t>(s.size());
  }
}

// The posters of the layout fixtures: every one within the default limit.
inline void three_plain_posters(tally_store& s) {
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 12,
                 .responses = 3,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 5,
                 .responses = 5,
                 .sum_rank = 2,
                 .sum_mark = kRose});
  add_poster(s, {.id = "EF999999",
                 .handle = "Jiro",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 3,
                 .sum_mark = kFellFar});
}

inline void three_youbun_posters(tally_store& s) {
  set_youbun_strings(s, {"yo"});
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 12,
                 .responses = 4,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry,
                 .youbun = 1,
                 .youbun_rank = 2,
                 .youbun_mark = kSame});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 2,
                 .responses = 1,
                 .sum_rank = 2,
                 .sum_mark = kFell,
                 .youbun = 2,
                 .youbun_rank = 1,
                 .youbun_mark = kRoseFar});
  add_poster(s, {.id = "EF999999",
                 .handle = "Jiro",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 3,
                 .sum_mark = kSame,
                 .youbun = 0,
                 .youbun_rank = 3,
                 .youbun_mark = kNewEntry});
}

inline void two_bytes_posters(tally_store& s) {
  s.command = run_command::bytes;
  add_poster(s, {.id = "AB123456",
                 .handle = "Taro",
                 .writes = 3,
                 .responses = 1,
                 .sum_rank = 1,
                 .sum_mark = kNewEntry,
                 .bytes = 9,
                 .bytes_rank = 2,
                 .bytes_mark = kRose});
  add_poster(s, {.id = "CD000001",
                 .handle = "Hanako",
                 .writes = 1,
                 .responses = 0,
                 .sum_rank = 2,
                 .sum_mark = kRoseFar,
                 .bytes = 1234,
                 .bytes_rank = 1,
                 .bytes_mark = kFell});
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_REPORT_REPORT_FIXTURES_H_
