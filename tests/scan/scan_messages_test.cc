// The message scan without a body measure: headers, fields, filters, posters and progress bytes.
#include "scan/scan_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/reader_bytes.h"
#include "support/store_invariants.h"

namespace zepra {
namespace {

using namespace std::string_literals;

// Log lines at the columns the scan reads. Columns 10 to 23 of the header line are dots, so the
// ID begins with the first byte of `id_and_handle`.
std::string header_line(std::string_view id_and_handle) {
  return "Message  #.............." + std::string(id_and_handle) + "\r\n";
}

// `date` is 8 bytes at columns 6 to 13; the section stands at columns 32 and 33.
std::string date_line(std::string_view date, std::string_view section = "07") {
  return "......" + std::string(date) + std::string(18, '.') + std::string(section) + "..\r\n";
}

std::string subject_line(std::string_view subject) {
  return "......" + std::string(subject) + "\r\n";
}

// A message of three header lines only.
std::string short_message(std::string_view id_and_handle, std::string_view date = "97/04/02",
                          std::string_view subject = "hello", std::string_view section = "07") {
  return header_line(id_and_handle) + date_line(date, section) + subject_line(subject);
}

// A message with an empty fourth line and one body line.
std::string message(std::string_view id_and_handle, std::string_view date = "97/04/02",
                    std::string_view subject = "hello", std::string_view section = "07") {
  return short_message(id_and_handle, date, subject, section) + "\r\nbody text\r\n";
}

std::unique_ptr<testing::test_store> new_store() {
  auto store = std::make_unique<testing::test_store>();
  store->start_date = 19970326;
  store->end_date = 19970405;
  return store;
}

void add_skip_id(testing::test_store& store, std::string_view id) {
  char* entry = store.skip_ids[store.skip_id_count++];
  std::memset(entry, ' ', kIdLength);
  std::memcpy(entry, id.data(), id.size());
}

void add_skip_section(testing::test_store& store, uint8_t section) {
  store.skip_sections[store.skip_section_count++] = section;
}

struct poster_row {
  std::string id;
  std::string handle;
  uint64_t writes;
  uint64_t responses;
  bool operator==(const poster_row&) const = default;
};

void PrintTo(const poster_row& r, std::ostream* os) {
  *os << "{" << ::testing::PrintToString(r.id) << ", " << ::testing::PrintToString(r.handle) << ", "
      << r.writes << ", " << r.responses << "}";
}

// The posters in record order, IDs and handles over their full widths.
std::vector<poster_row> posters(const testing::test_store& store) {
  std::vector<poster_row> rows;
  for (int p = 0; p < store.poster_count; ++p) {
    const poster_record& r = store.posters[p];
    rows.push_back({std::string(r.id_number, kIdLength), std::string(r.handle_name, kHandleLength),
                    r.write_count, r.response_count});
  }
  return rows;
}

struct scan_output {
  std::string console;
  std::string err;
};

scan_output run_scan(testing::test_store& store, std::string_view log) {
  input_reader reader;
  testing::open_bytes(reader, log);
  string_sink console;
  string_sink err;
  scan_messages(store, store, tallied(store), store, reader, console, err);
  EXPECT_EQ(std::vector<std::string>{},
            testing::broken_invariants(store, testing::store_stage::scan));
  return {console.bytes, err.bytes};
}

// The progress bytes for `count` counted messages with progress lines and `total` at the end.
std::string progress(uint32_t count, uint32_t total) {
  std::string out;
  for (uint32_t i = 1; i <= count; ++i) out.append("\r").append(std::to_string(i));
  return out.append("\r").append(std::to_string(total)).append("\r\n");
}

// The message date as the scan reads it: the one day that a one-day period must be for the
// message to be counted.
bool counted_in_one_day(std::string_view log, uint32_t day) {
  auto store = new_store();
  store->start_date = day;
  store->end_date = day;
  run_scan(*store, log);
  return store->totals.sum_count == 1;
}

TEST(ScanMessages, WorkedExampleIsOneResponseOfANewPoster) {
  auto store = new_store();
  const std::string_view log =
      "Message  #..............AB012345 Night Owl\r\n"
      "......97/04/02..................07....\r\n"
      "......Re: weekend meeting\r\n"
      "\r\n"
      "See you there.\r\n";
  scan_output out = run_scan(*store, log);
  EXPECT_EQ(std::vector<poster_row>({{"AB012345", "Night Owl     ", 0, 1}}), posters(*store));
  EXPECT_TRUE(counted_in_one_day(log, 19970402u));
  EXPECT_FALSE(counted_in_one_day(log, 19970401u));
  EXPECT_FALSE(counted_in_one_day(log, 19970403u));
  EXPECT_EQ(0u, store->totals.write_count);
  EXPECT_EQ(1u, store->totals.response_count);
  EXPECT_EQ(1u, store->totals.sum_count);
  EXPECT_EQ("\r1\r1\r\n", out.console);
  EXPECT_EQ("", out.err);
}

TEST(ScanMessages, PeriodIncludesBothEndsAndDatesFollowTheYymmddRule) {
  struct {
    std::string date;
    uint32_t start, end;
    uint32_t message_date;
    bool counted;
  } cases[] = {
      {"97/03/26", 19970326, 19970405, 19970326, true},
      {"97/04/05", 19970326, 19970405, 19970405, true},
      {"97/03/25", 19970326, 19970405, 19970325, false},
      {"97/04/06", 19970326, 19970405, 19970406, false},
      {"03/01/15", 19970326, 19970405, 20030115, false},
      {"79/12/31", 19800101, 20791231, 20791231, true},
      {"80/01/01", 19800101, 20791231, 19800101, true},
      {"79/12/31", 19800101, 20791230, 20791231, false},
      // Joined by position and read as one decimal number: it stops at the first non-digit.
      {"97/ 4/02", 19970326, 19970405, 20000097, false},
      {"97/ 4/02", 20000097, 20000097, 20000097, true},
      {" 7/04/02", 20070402, 20070402, 20070402, true},
      {"97/0\0/02"s, 19970326, 19970405, 20000970, false},
      {"ab/cd/ef", 20000000, 20000000, 20000000, true},
      // A negative number is 800000 or above when compared unsigned; the sum wraps.
      {"-7/04/02", 18929598, 18929598, 18929598, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.date));
    auto store = new_store();
    store->start_date = c.start;
    store->end_date = c.end;
    const std::string log = message("AB012345 Night Owl", c.date);
    scan_output out = run_scan(*store, log);
    EXPECT_TRUE(counted_in_one_day(log, c.message_date));
    EXPECT_FALSE(counted_in_one_day(log, c.message_date + 1));
    EXPECT_FALSE(counted_in_one_day(log, c.message_date - 1));
    EXPECT_EQ(c.counted ? 1 : 0, store->poster_count);
    EXPECT_EQ(c.counted ? 1u : 0u, store->totals.sum_count);
    EXPECT_EQ(c.counted ? "\r1\r1\r\n" : "\r0\r\n", out.console);
  }
}

TEST(ScanMessages, SkippedSectionsAreNotCountedAndCreateNoPoster) {
  struct {
    std::string section;
    std::vector<uint8_t> skips;
    bool counted;
  } cases[] = {
      {"07", {7}, false},
      {" 7", {7}, false},
      {"7x", {7}, false},
      {"07", {3, 7}, false},
      {"xx", {0}, false},
      {"08", {7}, true},
      {"07", {}, true},
      {"70", {7}, true},
      // Compared as a signed number with unsigned bytes: -1 is not 255.
      {"-1", {255}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    auto store = new_store();
    for (uint8_t s : c.skips) add_skip_section(*store, s);
    scan_output out =
        run_scan(*store, message("AB012345 Night Owl", "97/04/02", "Re: x", c.section));
    EXPECT_EQ(c.counted ? 1 : 0, store->poster_count);
    EXPECT_EQ(c.counted ? "\r1\r1\r\n" : "\r0\r\n", out.console);
  }
}

TEST(ScanMessages, ShortDateLineTakesSectionAndSubjectFromTheLinesAfterIt) {
  // Column 32 of a 16-byte date line is column 16 of the next line; the subject is then read
  // from the line after the line end that follows it.
  std::string log = header_line("AB012345 Night Owl") + "......97/04/02\r\n" +
                    "......Re: 01234507\r\n" + "......something\r\n";
  for (bool skip : {false, true}) {
    auto store = new_store();
    if (skip) add_skip_section(*store, 7);
    scan_output out = run_scan(*store, log);
    if (skip) {
      EXPECT_EQ(0, store->poster_count);
    } else {
      EXPECT_EQ(std::vector<poster_row>({{"AB012345", "Night Owl     ", 1, 0}}), posters(*store));
    }
  }
}

TEST(ScanMessages, ResponseOnlyForReAtColumnsSixToEight) {
  struct {
    std::string subject;
    bool response;
  } cases[] = {
      {"Re: x", true},   {"Re:", true},   {"Re:x", true},   {"RE: x", false}, {"re: x", false},
      {" Re: x", false}, {"Re x", false}, {"Re; x", false}, {"rE: x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    auto store = new_store();
    run_scan(*store, message("AB012345 N", "97/04/02", c.subject));
    EXPECT_EQ(std::vector<poster_row>(
                  {{"AB012345", "N             ", c.response ? 0u : 1u, c.response ? 1u : 0u}}),
              posters(*store));
  }
}

TEST(ScanMessages, IdsArePaddedOrCutToEightBytes) {
  struct {
    std::string header;
    std::string id;
    std::string handle;
  } cases[] = {
      {"AB012345 Night Owl", "AB012345", "Night Owl     "},
      {"AB0123 Night Owl", "AB0123  ", "Night Owl     "},
      {"AB01234567 Night Owl", "AB012345", "Night Owl     "},
      {"A Night Owl", "A       ", "Night Owl     "},
      // A space at column 24 gives an ID of eight spaces.
      {" Night Owl", "        ", "Night Owl     "},
      {"ab012345 x", "ab012345", "x             "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto store = new_store();
    run_scan(*store, message(c.header));
    EXPECT_EQ(std::vector<poster_row>({{c.id, c.handle, 1, 0}}), posters(*store));
  }
}

TEST(ScanMessages, IdsAgreeingInTheirFirstEightBytesAreOnePoster) {
  auto store = new_store();
  scan_output out = run_scan(*store, message("AB01234567 First") + message("AB012345XY Second") +
                                         message("AB012345 Third", "97/04/02", "Re: x") +
                                         message("ab012345 Fourth") + message("AB01234 Fifth"));
  EXPECT_EQ(std::vector<poster_row>({{"AB012345", "First         ", 2, 1},
                                     {"ab012345", "Fourth        ", 1, 0},
                                     {"AB01234 ", "Fifth         ", 1, 0}}),
            posters(*store));
  EXPECT_EQ(progress(5, 5), out.console);
}

TEST(ScanMessages, IdRunsOnPastTheLineEndToTheNextSpace) {
  // The header line holds no space after column 24; the ID takes the CR LF and the date line's
  // first bytes up to its space at column 5, and the handle the rest of the date line.
  std::string log = "Message  #..............AB\r\n"s + "..... 97/04/02" + std::string(18, '.') +
                    "07..\r\n" + subject_line("Re: x") + "\r\nbody\r\n" + message("CD000001 Next");
  auto store = new_store();
  scan_output out = run_scan(*store, log);
  EXPECT_EQ(std::vector<poster_row>(
                {{"AB\r\n....", "97/04/02......", 0, 1}, {"CD000001", "Next          ", 1, 0}}),
            posters(*store));
  EXPECT_EQ(progress(2, 2), out.console);
}

TEST(ScanMessages, HandlesArePaddedOrCutToFourteenBytes) {
  struct {
    std::string header;
    std::string handle;
  } cases[] = {
      {"AB012345 Night Owl", "Night Owl     "},
      {"AB012345 ", "              "},
      {"AB012345 ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
      {"AB012345 ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
      {"AB012345 Two  spaces ", "Two  spaces   "},
      // CR CR LF: the first CR belongs to the handle.
      {"AB012345 Night Owl\r", "Night Owl\r    "},
      {"AB012345 A\rB", "A\rB           "},
      {"AB012345 A\nB", "A\nB           "},
      // Cut without regard to double-byte characters.
      {"AB012345 ABCDEFGHIJKLM\x82\xA0", "ABCDEFGHIJKLM\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.header));
    auto store = new_store();
    scan_output out = run_scan(*store, message(c.header) + message("CD000001 Next"));
    EXPECT_EQ(std::vector<poster_row>(
                  {{"AB012345", c.handle, 1, 0}, {"CD000001", "Next          ", 1, 0}}),
              posters(*store));
    EXPECT_EQ(progress(2, 2), out.console);
  }
}

TEST(ScanMessages, HandleCutByTheEndOfTheLogEndsTheHandle) {
  // The ID runs on to the space after "Re:", so the handle is read up to the end of the log.
  std::string head = "Message  #..............AB012345\r\n"s + date_line("97/04/02") + "......Re: ";
  struct {
    std::string tail;
    std::string handle;
  } cases[] = {
      {"Night Owl", "Night Owl     "},
      {"Night Owl\r", "Night Owl\r    "},
      {"", "              "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tail));
    auto store = new_store();
    scan_output out = run_scan(*store, head + c.tail);
    EXPECT_EQ(std::vector<poster_row>({{"AB012345", c.handle, 0, 1}}), posters(*store));
    EXPECT_EQ("\r1\r1\r\n", out.console);
  }
}

TEST(ScanMessages, LaterMessagesKeepTheFirstHandle) {
  auto store = new_store();
  run_scan(*store, message("AB012345 Night Owl") +
                       message("AB012345 Day Owl", "97/04/03", "Re: x") +
                       message("AB012345 ABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(std::vector<poster_row>({{"AB012345", "Night Owl     ", 2, 1}}), posters(*store));
}

TEST(ScanMessages, PostersKeepTheOrderOfTheirFirstCountedMessage) {
  auto store = new_store();
  run_scan(*store, message("BBBBBBBB b", "97/03/01") + message("CCCCCCCC c") +
                       message("AAAAAAAA a") + message("CCCCCCCC c2", "97/04/02", "Re: x") +
                       message("BBBBBBBB b2") + message("AAAAAAAA a3"));
  // B's first message lies outside the period: B enters with its first counted message.
  EXPECT_EQ(std::vector<poster_row>({{"CCCCCCCC", "c             ", 1, 1},
                                     {"AAAAAAAA", "a             ", 2, 0},
                                     {"BBBBBBBB", "b2            ", 1, 0}}),
            posters(*store));
}

TEST(ScanMessages, ProgressShowsEachCountedMessageOnly) {
  auto store = new_store();
  add_skip_section(*store, 9);
  add_skip_id(*store, "SKIPPED");
  scan_output out =
      run_scan(*store, message("AAAAAAAA a") + message("BBBBBBBB b", "97/01/01") +
                           message("CCCCCCCC c") + message("DDDDDDDD d", "97/04/02", "x", "09") +
                           message("SKIPPED s") + message("AAAAAAAA a"));
  EXPECT_EQ("\r1\r2\r3\r3\r\n", out.console);
  EXPECT_EQ("", out.err);
}

TEST(ScanMessages, LogsWithoutHeadersShowOnlyTheClosingCount) {
  std::string body = date_line("97/04/02") + subject_line("Re: x") + "\r\nbody\r\n";
  std::string cases[] = {
      "",
      "\r\n",
      "no header here\r\n",
      "message  #..............AB012345 N\r\n" + body,
      "MESSAGE  #..............AB012345 N\r\n" + body,
      "Message #...............AB012345 N\r\n" + body,
      "Message   #.............AB012345 N\r\n" + body,
      " Message  #.............AB012345 N\r\n" + body,
      "Messages  #.............AB012345 N\r\n" + body,
      "Message  *..............AB012345 N\r\n" + body,
      // A last line without a line end is never read as a header.
      "Message  #..............AB012345 N",
  };
  for (const std::string& log : cases) {
    SCOPED_TRACE(::testing::PrintToString(log));
    auto store = new_store();
    scan_output out = run_scan(*store, log);
    EXPECT_EQ(0, store->poster_count);
    EXPECT_EQ("\r0\r\n", out.console);
    EXPECT_EQ("", out.err);
  }
}

TEST(ScanMessages, HeaderAtByte79OfALongLine) {
  // The second 79-byte piece of a 100-byte line begins with the header text. The ID column is
  // 24 bytes after that, at column 3 of the next line.
  std::string log = std::string(79, 'x') + "Message  #" + std::string(9, '.') + "\r\n" + "...X ." +
                    "97/04/02" + std::string(18, '.') + "07..\r\n" + subject_line("Re: x") + "\r\n";
  ASSERT_EQ('M', log[79]);
  ASSERT_EQ('\n', log[99]);
  auto store = new_store();
  scan_output out = run_scan(*store, log);
  EXPECT_EQ(std::vector<poster_row>({{"X       ", ".97/04/02.....", 0, 1}}), posters(*store));
  EXPECT_EQ("\r1\r1\r\n", out.console);
}

TEST(ScanMessages, WhereTheSearchForTheNextHeaderResumes) {
  // A header hidden on the rest of a header line, after the ID.
  std::string hiding = header_line("AB012345 Message  #..............CD000001 Hidden") +
                       date_line("97/04/02") + subject_line("x") + "\r\nbody\r\n";
  std::string hiding_skipped = header_line("SKIP0001 Message  #..............CD000001 Hidden") +
                               date_line("97/04/02") + subject_line("x") + "\r\nbody\r\n";
  struct {
    const char* name;
    std::string log;
    std::vector<poster_row> posters;
  } cases[] = {
      // A new poster's handle is read through its line end: the hidden header is passed.
      {"new poster", hiding, {{"AB012345", "Message  #....", 1, 0}}},
      // A known poster resumes just after its ID.
      {"known poster",
       message("AB012345 Night Owl") + hiding,
       {{"AB012345", "Night Owl     ", 2, 0}, {"CD000001", "Hidden        ", 1, 0}}},
      // A skipped ID resumes just after the ID.
      {"skipped ID", hiding_skipped, {{"CD000001", "Hidden        ", 1, 0}}},
      // Outside the period and in a skipped section: three line ends from the date line.
      {"outside the period",
       header_line("AB012345 Message  #..............CD000001 Hidden") + date_line("97/01/01") +
           subject_line("x") + "\r\n" + message("EF000001 After"),
       {{"EF000001", "After         ", 1, 0}}},
      // Messages of three lines: a skipped one hides the next header; a counted one does not.
      {"three lines, new poster",
       short_message("AB012345 A") + message("CD000001 C"),
       {{"AB012345", "A             ", 1, 0}, {"CD000001", "C             ", 1, 0}}},
      {"three lines, known poster",
       message("AB012345 A") + short_message("AB012345 A") + message("CD000001 C"),
       {{"AB012345", "A             ", 2, 0}, {"CD000001", "C             ", 1, 0}}},
      {"three lines, outside the period",
       short_message("AB012345 A", "97/04/06") + message("CD000001 C"),
       {}},
      {"three lines, skipped section",
       short_message("AB012345 A", "97/04/02", "x", "09") + message("CD000001 C"),
       {}},
      {"four lines, skipped section",
       short_message("AB012345 A", "97/04/02", "x", "09") + "\r\n" + message("CD000001 C"),
       {{"CD000001", "C             ", 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = new_store();
    add_skip_id(*store, "SKIP0001");
    add_skip_section(*store, 9);
    run_scan(*store, c.log);
    EXPECT_EQ(c.posters, posters(*store));
  }
}

TEST(ScanMessages, EndOfFileInAFixedReadEndsTheScan) {
  std::string head = header_line("AB012345 Night Owl");
  std::string date = date_line("97/04/02");
  std::string no_space_head = "Message  #..............AB012345\r\n";
  struct {
    const char* name;
    std::string log;
    int posters;
  } cases[] = {
      {"no date line", head, 0},
      {"date line of six bytes", head + "......", 0},
      {"in yy", head + "......9", 0},
      {"in mm", head + "......97/0", 0},
      {"in dd", head + "......97/04/0", 0},
      {"in section", head + "......97/04/02" + std::string(18, '.') + "0", 0},
      {"no subject line", head + date, 0},
      {"in subject", head + date + "......Re", 0},
      {"subject read exactly", head + date + "......Re:", 1},
      {"ID without a space", no_space_head + date + "......Re:xyz\r\n\r\nbody\r\n", 0},
      {"ID ends at the last byte", no_space_head + date + "......Re: ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = new_store();
    scan_output out = run_scan(*store, c.log);
    EXPECT_EQ(c.posters, store->poster_count);
    EXPECT_EQ(c.posters == 0 ? "\r0\r\n" : "\r1\r1\r\n", out.console);
    EXPECT_EQ("", out.err);
  }
}

// "投稿者数が上限の255人を超えたため、<count>件の書き込みを集計していません。" and CR LF, in CP932.
std::string left_out_text(std::string_view count) {
  return "\x93\x8A\x8D\x65\x8E\xD2\x90\x94\x82\xAA\x8F\xE3\x8C\xC0\x82\xCC\x32\x35\x35\x90\x6C"
         "\x82\xF0\x92\xB4\x82\xA6\x82\xBD\x82\xBD\x82\xDF\x81\x41"s +
         std::string(count) +
         "\x8C\x8F\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xF0\x8F\x57\x8C\x76\x82\xB5\x82"
         "\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42\r\n";
}

std::string numbered_id(char letter, int n) {
  char id[16];
  std::snprintf(id, sizeof id, "%c%07d", letter, n);
  return id;
}

// Messages of `count` distinct posters P0000001, P0000002, ... with handles h1, h2, ...
std::string distinct_posters(int count) {
  std::string log;
  for (int n = 1; n <= count; ++n) log += message(numbered_id('P', n) + " h" + std::to_string(n));
  return log;
}

TEST(ScanMessages, TwoHundredFiftyFivePostersFit) {
  auto store = new_store();
  // Every poster posts twice: the second round finds each of them again.
  scan_output out = run_scan(*store, distinct_posters(255) + distinct_posters(255));
  ASSERT_EQ(255, store->poster_count);
  for (int p = 1; p <= 255; ++p) {
    EXPECT_EQ(numbered_id('P', p), std::string(store->posters[p - 1].id_number)) << p;
    EXPECT_EQ(2u, store->posters[p - 1].sum_count) << p;
  }
  EXPECT_EQ("h255          ", std::string(store->posters[254].handle_name));
  EXPECT_EQ(0u, store->overflow_messages);
  EXPECT_EQ(progress(510, 510), out.console);
  EXPECT_EQ("", out.err);
}

TEST(ScanMessages, MessagesBeyondTwoHundredFiftyFivePostersAreLeftOut) {
  auto store = new_store();
  add_skip_id(*store, "SKIP0001");
  std::string log = distinct_posters(255) +
                    // Left out; the search resumes after its ID and finds a hidden header.
                    header_line("X0000256 Message  #..............P0000001 hidden") +
                    date_line("97/04/02") + subject_line("Re: x") + "\r\nbody\r\n" +
                    message("X0000257 x") + message("SKIP0001 s") + message("P0000002 again") +
                    message("X0000256 x");
  scan_output out = run_scan(*store, log);
  ASSERT_EQ(255, store->poster_count);
  EXPECT_EQ(3u, store->overflow_messages);
  EXPECT_EQ(257u, store->totals.sum_count);
  EXPECT_EQ(1u, store->totals.response_count);
  EXPECT_EQ((poster_row{"P0000001", "h1            ", 1, 1}), posters(*store)[0]);
  EXPECT_EQ((poster_row{"P0000002", "h2            ", 2, 0}), posters(*store)[1]);
  EXPECT_EQ(progress(257, 257), out.console);
  EXPECT_EQ(left_out_text("3"), out.err);
}

TEST(ScanMessages, ConsoleAndErrorOnOneSinkKeepTheirOrder) {
  // Without a terminal the console is standard error itself.
  auto store = new_store();
  input_reader reader;
  testing::open_bytes(reader, distinct_posters(255) + message("X0000256 x"));
  string_sink both;
  scan_messages(*store, *store, tallied(*store), *store, reader, both, both);
  EXPECT_EQ(progress(255, 255) + left_out_text("1"), both.bytes);
}

TEST(ScanMessages, NulBytesInIdsAndHandlesAreKeptOverTheFullWidth) {
  auto store = new_store();
  scan_output out = run_scan(*store, message("AB\0CD Ni\0ght"s) + message("AB\0XY Other"s) +
                                         message("AB\0CD again"s, "97/04/02", "Re: x") +
                                         message("\0\0\0\0\0\0\0\0 Zero"s));
  EXPECT_EQ(std::vector<poster_row>({{"AB\0CD   "s, "Ni\0ght        "s, 1, 1},
                                     {"AB\0XY   "s, "Other         ", 1, 0},
                                     {"\0\0\0\0\0\0\0\0"s, "Zero          ", 1, 0}}),
            posters(*store));
  EXPECT_EQ(progress(4, 4), out.console);
}

TEST(ScanMessages, SkippedIdsMatchOverAllEightBytes) {
  struct {
    std::string skip;
    std::string header;
    bool counted;
  } cases[] = {
      {"AB012345", "AB012345 n", false},     {"ABC", "ABC n", false},
      {"AB\0CD"s, "AB\0CD n"s, false},       {"AB\0CD"s, "AB\0XY n"s, true},
      {"AB012345", "AB0123456789 n", false}, {"AB012345", "ab012345 n", true},
      {"AB01234", "AB012345 n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.header));
    auto store = new_store();
    add_skip_id(*store, c.skip);
    scan_output out = run_scan(*store, message(c.header));
    EXPECT_EQ(c.counted ? 1 : 0, store->poster_count);
    EXPECT_EQ(c.counted ? "\r1\r1\r\n" : "\r0\r\n", out.console);
  }
}

// A read error ends the scan where it is met and says so: the progress line is closed as at the
// end, and no message about left-out posters follows (the tally is no tally of the log). The
// error is met in the first window, a middle one, or the read that would meet the end.
TEST(ScanMessages, AReadErrorEndsTheScanAsSuch) {
  std::string log = distinct_posters(255) + message("X0000256 x");
  for (uint64_t fail_at : {uint64_t{0}, uint64_t{log.size() / 2}, uint64_t{log.size()}}) {
    SCOPED_TRACE(::testing::Message() << "fail at " << fail_at);
    auto store = new_store();
    input_reader reader;
    testing::open_failing_bytes(reader, log, fail_at, 512);
    string_sink console;
    string_sink err;
    EXPECT_EQ(read_outcome::read_error, scan_messages(*store, *store, tallied(*store), *store, reader, console, err));
    EXPECT_TRUE(console.bytes.ends_with("\r\n"));
    EXPECT_EQ("", err.bytes);
    EXPECT_LT(store->totals.sum_count, 256u);
  }
  auto store = new_store();
  input_reader reader;
  testing::open_failing_bytes(reader, log, log.size() + 1, 512);
  string_sink console;
  string_sink err;
  EXPECT_EQ(read_outcome::complete, scan_messages(*store, *store, tallied(*store), *store, reader, console, err));
  EXPECT_EQ(progress(255, 255), console.bytes);
  EXPECT_EQ(left_out_text("1"), err.bytes);
}

}  // namespace
}  // namespace zepra
