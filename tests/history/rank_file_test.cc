// The rank file's bytes: the fields read into the previous ranking, where the stream is left,
// a read error part way, and the file written from the ranking.
#include "history/rank_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/reader_bytes.h"
#include "support/store_builder.h"

namespace zepra {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// One entry as the previous ranking holds it.
struct stored_entry {
  std::string id;  // the 8 bytes
  uint16_t sum_rank;
  uint16_t youbun_rank;
  uint16_t bytes_rank;

  bool operator==(const stored_entry&) const = default;
};

std::vector<stored_entry> stored_entries(const run_tally& tally) {
  std::vector<stored_entry> entries;
  for (int k = 0; k < tally.prev_count; ++k) {
    const prev_entry& e = tally.prev_ranking[k];
    entries.push_back(
        {std::string(e.id_number, kIdLength), e.sum_rank, e.youbun_rank, e.bytes_rank});
  }
  return entries;
}

// What a reader on `bytes` reads: the outcome, the entries, and the bytes after them.
struct read_result {
  read_outcome outcome;
  std::vector<stored_entry> entries;
  std::string rest;
};

read_result read_bytes(input_reader& reader) {
  auto store = testing::new_store();
  store->prev_count = 7;  // a previous read's count is not kept
  read_outcome outcome = read_rank_file(*store, reader);
  std::string rest;
  char byte;
  while (reader.stream().read(&byte, 1) == 1) rest += byte;
  return {outcome, stored_entries(*store), rest};
}

TEST(RankFile, ReadsEachFieldAsADecimalNumber) {
  struct read_case {
    const char* name;
    std::string bytes;
    std::vector<stored_entry> entries;
    std::string rest;  // the bytes the read leaves
  } cases[] = {
      {"empty file", "", {}, ""},
      {"a count cut short", " 1", {}, ""},
      {"count 0", "  0AAAAAAAA  1  2  3", {}, "AAAAAAAA  1  2  3"},
      {"negative count", " -1AAAAAAAA  1  2  3", {}, "AAAAAAAA  1  2  3"},
      {"count without entries", "  1", {}, ""},
      {"one entry and what follows it",
       "  1AB123456  1 12255tail",
       {{"AB123456", 1, 12, 255}},
       "tail"},
      {"left-aligned, signed and tabbed fields",
       "+2 AAAAAAAA1   -1 \t7BBBBBBBB 2x  x3  ",
       {{"AAAAAAAA", 1, 65535, 7}, {"BBBBBBBB", 2, 0, 3}},
       ""},
      {"blank and NUL fields are 0", "  1CCCCCCCC   \0 9  -"s, {{"CCCCCCCC", 0, 0, 0}}, ""},
      {"an ID as it is, NULs and CR LF included",
       "  1A\0\r\nB \0\xFF  1  0  0"s,
       {{"A\0\r\nB \0\xFF"s, 1, 0, 0}},
       ""},
      {"a count above the entries held", "999DDDDDDDD  4  5  6", {{"DDDDDDDD", 4, 5, 6}}, ""},
      {"an entry cut short", "  2DDDDDDDD  4  5  6EEEEEEEE  1  ", {{"DDDDDDDD", 4, 5, 6}}, ""},
  };
  for (const read_case& c : cases) {
    input_reader reader;
    testing::open_bytes(reader, c.bytes);
    read_result r = read_bytes(reader);
    EXPECT_EQ(read_outcome::complete, r.outcome) << c.name;
    EXPECT_EQ(c.entries, r.entries) << c.name;
    EXPECT_EQ(c.rest, r.rest) << c.name;
  }
}

// Of a count above the table, the table's 255 entries are read and the stream is left after
// the last of them.
TEST(RankFile, ReadsAtMostTheTablesEntries) {
  std::string bytes = "256";
  for (int k = 0; k < kMaxPrevEntries; ++k) bytes += "ID000000  1  2  3";
  bytes += "LAST0000  1  2  3";
  input_reader reader;
  testing::open_bytes(reader, bytes);
  read_result r = read_bytes(reader);
  ASSERT_EQ(static_cast<size_t>(kMaxPrevEntries), r.entries.size());
  EXPECT_EQ((stored_entry{"ID000000", 1, 2, 3}), r.entries.back());
  EXPECT_EQ("LAST0000  1  2  3", r.rest);
}

// A read that fails is no end of the file: the outcome says the file was not read whole, and
// the tables hold the entries read before it, in the file's order. The file is read through
// windows of 512 bytes, so an error in the second window leaves the first window's entries.
TEST(RankFile, AReadErrorKeepsTheEntriesBeforeIt) {
  std::string bytes = " 60";
  std::vector<stored_entry> all;
  for (int k = 0; k < 60; ++k) {
    std::string id = "ID0000" + std::to_string(10 + k);
    bytes += id + "  1  2  3";
    all.push_back({id, 1, 2, 3});
  }
  struct error_case {
    uint64_t fail_at;
    size_t fewest;  // entries kept at least
  } cases[] = {{0, 0}, {2, 0}, {3, 0}, {19, 0}, {600, 1}, {1000, 1}, {bytes.size() - 1, 1}};
  for (const error_case& c : cases) {
    input_reader reader;
    testing::open_failing_bytes(reader, bytes, c.fail_at, input_stream::kMinWindowSize);
    read_result r = read_bytes(reader);
    EXPECT_EQ(read_outcome::read_error, r.outcome) << c.fail_at;
    size_t before_error = c.fail_at < 3 ? 0 : (c.fail_at - 3) / 17;
    EXPECT_LE(c.fewest, r.entries.size()) << c.fail_at;
    EXPECT_GE(before_error, r.entries.size()) << c.fail_at;
    EXPECT_TRUE(std::equal(r.entries.begin(), r.entries.end(), all.begin())) << c.fail_at;
  }
}

TEST(RankFile, WritesThePostersInTheirOrder) {
  struct write_case {
    const char* name;
    std::vector<testing::poster_row> posters;
    std::string bytes;
  } cases[] = {
      {"no poster", {}, "  0"},
      {"ranks of every width",
       {{.id = "AB123456", .sum_rank = 1, .youbun_rank = 12, .bytes_rank = 255},
        {.id = "CD000001", .sum_rank = 0, .youbun_rank = 999, .bytes_rank = 1000}},
       "  2AB123456  1 12255CD000001  09991000"},
      {"an ID as stored, NULs included, and the largest rank",
       {{.id = "A\0\r\nB \0\xFF"sv, .sum_rank = 65535}},
       "  1A\0\r\nB \0\xFF"
       "65535  0  0"s},
  };
  for (const write_case& c : cases) {
    auto store = testing::new_store();
    for (const testing::poster_row& p : c.posters) testing::add_poster(*store, p);
    EXPECT_EQ(c.bytes, rank_file_bytes(*store)) << c.name;
  }
}

// A poster count beyond the table writes the table.
TEST(RankFile, WritesAtMostTheTable) {
  auto store = testing::new_store();
  for (int k = 0; k < kMaxPosters; ++k) testing::add_poster(*store, {.id = "ID", .sum_rank = 7});
  store->poster_count = 300;
  std::string bytes = rank_file_bytes(*store);
  ASSERT_EQ(3u + 17u * kMaxPosters, bytes.size());
  EXPECT_EQ("255"s + "ID      " + "  7  0  0", bytes.substr(0, 20));
}

// What is written reads back as the same entries.
TEST(RankFile, WrittenFileReadsBack) {
  auto store = testing::new_store();
  testing::add_poster(*store, {.id = "A\0\0\0\0\0\0Z"sv, .sum_rank = 2, .youbun_rank = 1});
  testing::add_poster(*store, {.id = "BBBBBBBB", .sum_rank = 1, .bytes_rank = 3});
  input_reader reader;
  std::string bytes = rank_file_bytes(*store);
  testing::open_bytes(reader, bytes);
  read_result r = read_bytes(reader);
  EXPECT_EQ((std::vector<stored_entry>{{"A\0\0\0\0\0\0Z"s, 2, 1, 0}, {"BBBBBBBB", 1, 0, 3}}),
            r.entries);
  EXPECT_EQ("", r.rest);
}

}  // namespace
}  // namespace zepra
