// The message scan with a body measure: where each body begins, where the search resumes after
// it, the progress line at the end of the log, and the counts of the posters and the totals.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scan/scan_messages.h"
#include "support/reader_bytes.h"
#include "support/store_builder.h"
#include "support/store_invariants.h"

namespace zepra {
namespace {

// The three header lines of a message dated 97/04/02 (or `date`) in section 7. Columns 10 to 23
// of the header line are dots, so the ID begins with the first byte of `id_and_handle`.
std::string head(std::string_view id_and_handle, std::string_view subject = "hello",
                 std::string_view date = "97/04/02") {
  return "Message  #.............." + std::string(id_and_handle) + "\r\n" + "......" +
         std::string(date) + std::string(18, '.') + "07..\r\n" + "......" + std::string(subject) +
         "\r\n";
}

// A line that ends a body without being a header, and enough bytes after it for a full youbun
// window at every body position before it.
const std::string kEnd = "*CH01*\r\ntrailing text after the last body\r\n";

std::unique_ptr<testing::test_store> new_store() {
  auto store = std::make_unique<testing::test_store>();
  store->start_date = 19970326;
  store->end_date = 19970405;
  return store;
}

struct poster_counts {
  std::string id;
  uint64_t sum;
  uint64_t youbun;
  uint64_t bytes;
  bool operator==(const poster_counts&) const = default;
};

void PrintTo(const poster_counts& c, std::ostream* os) {
  *os << "{" << c.id << ", sum " << c.sum << ", youbun " << c.youbun << ", bytes " << c.bytes
      << "}";
}

// Slot 0 first, then the posters in slot order.
std::vector<poster_counts> counts(const testing::test_store& store) {
  std::vector<poster_counts> rows;
  rows.push_back(
      {"totals", store.totals.sum_count, store.totals.youbun_count, store.totals.byte_count});
  for (int p = 0; p < store.poster_count; ++p) {
    const poster_record& r = store.posters[p];
    rows.push_back(
        {std::string(r.id_number, kIdLength), r.sum_count, r.youbun_count, r.byte_count});
  }
  return rows;
}

std::string run_scan(testing::test_store& store, std::string_view log) {
  input_reader reader;
  testing::open_bytes(reader, log);
  string_sink console;
  string_sink err;
  scan_messages(store, store, tallied(store), store, reader, console, err);
  EXPECT_EQ("", err.bytes);
  EXPECT_EQ(std::vector<std::string>{},
            testing::broken_invariants(store, testing::store_stage::scan));
  return console.bytes;
}

TEST(ScanMeasures, BodyBeginsAtTheFifthLineOfAFirstMessageAndTheFourthOfALaterOne) {
  // A's first message measures only its fifth line, its second message its fourth and fifth.
  std::string log = head("AAAAAAAA a") + "ab\r\n" + "ab cd\r\n" + head("AAAAAAAA a") + "abab\r\n" +
                    "\r\n" + head("BBBBBBBB b") + "x\r\n" + "ab\r\n" + kEnd;
  struct {
    const char* name;
    bool youbun;
    run_command command;
    std::vector<poster_counts> counts;
  } cases[] = {
      {"youbun",
       true,
       run_command::posts,
       {{"totals", 3, 4, 0}, {"AAAAAAAA", 2, 3, 0}, {"BBBBBBBB", 1, 1, 0}}},
      // Youbun strings make the youbun tally even with command b.
      {"youbun, b",
       true,
       run_command::bytes,
       {{"totals", 3, 4, 0}, {"AAAAAAAA", 2, 3, 0}, {"BBBBBBBB", 1, 1, 0}}},
      {"bytes",
       false,
       run_command::bytes,
       {{"totals", 3, 0, 11}, {"AAAAAAAA", 2, 0, 9}, {"BBBBBBBB", 1, 0, 2}}},
      {"posts only",
       false,
       run_command::posts,
       {{"totals", 3, 0, 0}, {"AAAAAAAA", 2, 0, 0}, {"BBBBBBBB", 1, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = new_store();
    if (c.youbun) testing::set_youbun(*store, {"ab"});
    store->command = c.command;
    EXPECT_EQ("\r1\r2\r3\r3\r\n", run_scan(*store, log));
    EXPECT_EQ(c.counts, counts(*store));
  }
}

TEST(ScanMeasures, SearchResumesAtTheLineThatEndedTheBody) {
  struct {
    const char* name;
    std::string log;
    std::vector<poster_counts> counts;
  } cases[] = {
      {"next header",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + head("BBBBBBBB b") + "\r\n" + "de\r\n" + kEnd,
       {{"totals", 2, 0, 5}, {"AAAAAAAA", 1, 0, 3}, {"BBBBBBBB", 1, 0, 2}}},
      {"next header, out of the period",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + head("BBBBBBBB b", "hello", "97/05/02") + "\r\n" +
           head("CCCCCCCC c") + "\r\n" + "de\r\n" + kEnd,
       {{"totals", 2, 0, 5}, {"AAAAAAAA", 1, 0, 3}, {"CCCCCCCC", 1, 0, 2}}},
      // The header line ends the log: its head is read past the window, and no message follows.
      {"next header, the last line",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + "Message  #..............BBBBBBBB b\r\n",
       {{"totals", 1, 0, 3}, {"AAAAAAAA", 1, 0, 3}}},
      {"a line beginning Messag",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + "Message board\r\n" + head("BBBBBBBB b") + "\r\n" +
           "de\r\n" + kEnd,
       {{"totals", 2, 0, 5}, {"AAAAAAAA", 1, 0, 3}, {"BBBBBBBB", 1, 0, 2}}},
      {"a line with a colon and a blank at bytes 4 and 5",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + "From: x\r\n" + head("BBBBBBBB b") + "\r\n" +
           "de\r\n" + kEnd,
       {{"totals", 2, 0, 5}, {"AAAAAAAA", 1, 0, 3}, {"BBBBBBBB", 1, 0, 2}}},
      // A later message of three lines: its body would begin at the next header.
      {"three lines, known poster",
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + head("AAAAAAAA a") + head("BBBBBBBB b") + "\r\n" +
           "de\r\n" + kEnd,
       {{"totals", 3, 0, 5}, {"AAAAAAAA", 2, 0, 3}, {"BBBBBBBB", 1, 0, 2}}},
      // A first message of three lines: the three line ends pass the next header, whose other
      // lines become the body (36 + 11 + 0 + 2 bytes).
      {"three lines, new poster",
       head("AAAAAAAA a") + head("BBBBBBBB b") + "\r\n" + "de\r\n" + kEnd,
       {{"totals", 1, 0, 49}, {"AAAAAAAA", 1, 0, 49}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = new_store();
    store->command = run_command::bytes;
    uint32_t total = c.counts[0].sum;
    std::string console = run_scan(*store, c.log);
    EXPECT_EQ(c.counts, counts(*store));
    std::string expected;
    for (uint32_t i = 1; i <= total; ++i) expected.append("\r").append(std::to_string(i));
    EXPECT_EQ(expected.append("\r").append(std::to_string(total)).append("\r\n"), console);
  }
}

TEST(ScanMeasures, NoProgressLineWhenTheMeasureMeetsTheEndOfTheLog) {
  struct {
    const char* name;
    bool youbun;
    std::string log;
    std::string console;
    std::vector<poster_counts> counts;
  } cases[] = {
      {"only message",
       false,
       head("AAAAAAAA a") + "\r\n" + "abcd\r\n",
       "\r1\r\n",
       {{"totals", 1, 0, 4}, {"AAAAAAAA", 1, 0, 4}}},
      {"last of two, new poster",
       false,
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + head("BBBBBBBB b") + "\r\n" + "last\r\n",
       "\r1\r2\r\n",
       {{"totals", 2, 0, 7}, {"AAAAAAAA", 1, 0, 3}, {"BBBBBBBB", 1, 0, 4}}},
      {"last of two, known poster",
       false,
       head("AAAAAAAA a") + "\r\n" + "abc\r\n" + head("AAAAAAAA a") + "last\r\n",
       "\r1\r2\r\n",
       {{"totals", 2, 0, 7}, {"AAAAAAAA", 2, 0, 7}}},
      // Fewer than 20 bytes after the string: no window, and the message counts all the same.
      {"youbun near the end",
       true,
       head("AAAAAAAA a") + "\r\n" + "ab ab\r\n",
       "\r1\r\n",
       {{"totals", 1, 0, 0}, {"AAAAAAAA", 1, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = new_store();
    if (c.youbun) testing::set_youbun(*store, {"ab"});
    store->command = run_command::bytes;
    EXPECT_EQ(c.console, run_scan(*store, c.log));
    EXPECT_EQ(c.counts, counts(*store));
  }
}

}  // namespace
}  // namespace zepra
