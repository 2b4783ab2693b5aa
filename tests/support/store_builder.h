// Test support: test stores (support/test_store.h) built as the stages before a test's stage
// would leave them.
//
// new_store() is a value-initialized store on the heap (the store is large). add_poster()
// appends a poster record to a tally (ID and handle padded with spaces to their widths, as the
// scan stores them) and adds its counts to the totals, as the scan does; its ranks and marks are what the
// row gives, by default those of a first ranking (sum rank 1, every mark new). tally_as() sets
// the store up for a tally: the command, and for the youbun tally one youbun string.
// set_youbun() and set_inyou() fill the settings' tables straight from a list, as read_settings
// would leave them: any range of byte strings (a braced list of literals or string_views, a
// vector of strings), each entry stored by its length, NULs included, and zero-filled past it;
// the command is left as it is.
#ifndef ZEPRA_TESTS_SUPPORT_STORE_BUILDER_H_
#define ZEPRA_TESTS_SUPPORT_STORE_BUILDER_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "support/test_store.h"

namespace zepra::testing {

// A settings table of texts filled from `strings`: each entry zero-filled, then its bytes; the
// lengths and the count set.
template <size_t N, size_t W, typename Strings>
void set_texts(char (&table)[N][W], uint16_t (&lengths)[N], uint16_t& count,
               const Strings& strings) {
  count = 0;
  for (std::string_view text : strings) {
    int k = count++;
    std::memset(table[k], 0, W);
    std::memcpy(table[k], text.data(), text.size());
    lengths[k] = static_cast<uint16_t>(text.size());
  }
}

template <typename Strings = std::initializer_list<std::string_view>>
void set_inyou(tally_settings& settings, const Strings& prefixes) {
  set_texts(settings.inyou_prefixes, settings.inyou_lengths, settings.inyou_count, prefixes);
}

template <typename Strings = std::initializer_list<std::string_view>>
void set_youbun(tally_settings& settings, const Strings& strings) {
  set_texts(settings.youbun_strings, settings.youbun_lengths, settings.youbun_string_count,
            strings);
}

inline std::unique_ptr<test_store> new_store() { return std::make_unique<test_store>(); }

struct poster_row {
  std::string_view id = {};
  std::string_view handle = {};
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

// `bytes` in a fixed-width field: cut or padded with spaces to N - 1 bytes, then a NUL.
template <size_t N>
void put_field(char (&field)[N], std::string_view bytes) {
  std::fill(field, field + N - 1, ' ');
  std::copy_n(bytes.data(), std::min(bytes.size(), N - 1), field);
  field[N - 1] = '\0';
}

// Appends `row` as the next poster record and adds its counts to the totals; returns the
// record.
inline poster_record& add_poster(run_tally& tally, const poster_row& row) {
  poster_record& p = tally.posters[tally.poster_count++];
  put_field(p.id_number, row.id);
  put_field(p.handle_name, row.handle);
  p.write_count = row.writes;
  p.response_count = row.responses;
  p.sum_count = row.writes + row.responses;
  p.youbun_count = row.youbun;
  p.byte_count = row.bytes;
  p.sum_rank = row.sum_rank;
  p.youbun_rank = row.youbun_rank;
  p.bytes_rank = row.bytes_rank;
  p.sum_mark = row.sum_mark;
  p.youbun_mark = row.youbun_mark;
  p.bytes_mark = row.bytes_mark;
  tally.totals.write_count += row.writes;
  tally.totals.response_count += row.responses;
  tally.totals.sum_count += p.sum_count;
  tally.totals.youbun_count += row.youbun;
  tally.totals.byte_count += row.bytes;
  return p;
}

// The command of the tally, and for the youbun tally the youbun string "yo".
inline void tally_as(test_store& store, run_command command) {
  store.command = command;
  if (command == run_command::youbun) set_youbun(store, {"yo"});
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_STORE_BUILDER_H_
