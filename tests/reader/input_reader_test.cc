// The reading primitives: result and position for each outcome, through windows of several
// sizes and a real file, and checked against the step-by-step reference on random input.
#include "reader/input_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "scan/scan_messages.h"
#include "support/literal_primitives.h"
#include "support/reader_bytes.h"
#include "support/store_builder.h"
#include "support/temp_file.h"
#include "support/window_primitives.h"

namespace zepra {
namespace {

using testing::literal_find_line_prefix;
using testing::literal_match_pattern;
using testing::literal_match_text_nocase;
using testing::literal_skip_inyou_lines;
using testing::literal_skip_to_line_end;
using testing::match_pattern;
using testing::open_bytes;
using testing::set_inyou;
using testing::skip_inyou_lines;
using testing::temp_file;

enum class op { skip_to_line_end, match_pattern, match_text_nocase, skip_inyou_lines, find };

// Used only in the failure messages of the random test, so that a mismatch names the primitive
// that ran.
std::string_view op_name(op o) {
  switch (o) {
    case op::skip_to_line_end:
      return "skip_to_line_end";
    case op::match_pattern:
      return "match_pattern";
    case op::match_text_nocase:
      return "match_text_nocase";
    case op::skip_inyou_lines:
      return "skip_inyou_lines";
    case op::find:
      return "find_line_prefix";
  }
  // The switch covers all the enumerators. This is reached only for a value outside them.
  return "?";
}

struct call {
  // Not explicit and with a default argument, so that a table row can write {o::skip_to_line_end}
  // for a primitive that takes no text.
  call(op w, std::string a = "") : which(w), arg(std::move(a)) {}
  op which;
  // A std::string and not a C string, because some cases compare NUL bytes inside the pattern or
  // text.
  std::string arg;  // the pattern or text
};

// The reader the primitives work on, and a store for the inyou prefixes that skip_inyou_lines
// tests.
struct reading {
  // The reference and the fast code each need their own pair when they run side by side, since a
  // call moves the reader's position.
  testing::test_store store;
  input_reader reader;
};

// Runs one primitive, fast or step by step; skip_to_line_end answers matched.
scan_result run_call(reading& r, const call& c, bool literal) {
  // Both variants work on the reader's current position and leave it where the primitive ends. A
  // caller that compares them must therefore start both from the same place.
  input_reader& in = r.reader;
  switch (c.which) {
    case op::skip_to_line_end:
      literal ? literal_skip_to_line_end(in) : in.skip_to_line_end();
      // The primitive itself returns nothing, even when it stops at the end of the file. A fixed
      // result lets its cases share the table, and the position alone tells the outcome.
      return matched;
    case op::match_pattern:
      return literal ? literal_match_pattern(in, c.arg) : match_pattern(in, c.arg);
    case op::match_text_nocase:
      return literal ? literal_match_text_nocase(in, c.arg) : in.match_text_nocase(c.arg);
    case op::skip_inyou_lines:
      return literal ? literal_skip_inyou_lines(r.store, in) : skip_inyou_lines(r.store, in);
    case op::find:
      return literal ? literal_find_line_prefix(in, c.arg) : in.find_line_prefix(c.arg);
  }
  // Not reached for the listed enumerators, whose branches all return.
  return no_match;
}

std::string x(size_t n) { return std::string(n, 'x'); }

// `start` is where the reader is placed before the call, and `position` is where it must stand
// afterwards, both counted from the start of the file. `inyou` has a default so that rows of the
// other primitives can leave it out.
struct primitive_case {
  std::string name;
  std::string bytes;
  uint64_t start;
  call what;
  scan_result result;
  uint64_t position;
  std::vector<std::string> inyou = {};
};

// Two outcomes share rules across the matching rows. A mismatch leaves the reader one byte after
// the start, so "Massage" tested at 0 ends at 1. Too few bytes left gives end_of_file even when
// the bytes present already differ: "Mxss" against "Messag" ends at 4, not at 1. A start past the
// end stays where it is.
std::vector<primitive_case> primitive_cases() {
  using o = op;
  // The searches read pieces that end after a LF or after 79 bytes. From 0 the second piece begins
  // at 79, right on this header, so it is found. From 30 the first piece runs to the LF and ends
  // at 100, so no piece begins at 79 and the search ends at 103. A last piece without LF counts
  // only if it is a full 79 bytes; one of 78 gives end_of_file.
  const std::string hundred = x(79) + std::string(kHeaderText) + x(9) + "\r\n";  // 100 bytes
  return {
      // skip_to_line_end: just after the first CR LF at or after the start, or the end.
      {"line end at the start of a line", "ab\r\ncd\r\n", 0, {o::skip_to_line_end}, matched, 4},
      {"line end in the middle", "ab\r\ncd\r\n", 1, {o::skip_to_line_end}, matched, 4},
      {"line end just after a CR LF", "ab\r\ncd\r\n", 4, {o::skip_to_line_end}, matched, 8},
      {"line end of an empty line", "\r\n\r\n", 2, {o::skip_to_line_end}, matched, 4},
      {"CR CR LF", "ab\r\r\ncd\r\n", 0, {o::skip_to_line_end}, matched, 5},
      {"CR CR CR LF", "\r\r\r\nx", 0, {o::skip_to_line_end}, matched, 4},
      {"CR x LF is no line end", "ab\rx\ncd\r\nz", 0, {o::skip_to_line_end}, matched, 9},
      {"a lone LF is no line end", "ab\n\r\nz", 0, {o::skip_to_line_end}, matched, 5},
      {"starting on the LF", "a\r\nb\r\n", 2, {o::skip_to_line_end}, matched, 6},
      {"last line without CR LF", "ab\r\ncd", 4, {o::skip_to_line_end}, matched, 6},
      {"a CR ends the file", "ab\r", 0, {o::skip_to_line_end}, matched, 3},
      {"at the end of the file", "ab\r\ncd", 6, {o::skip_to_line_end}, matched, 6},
      {"past the end of the file", "ab", 5, {o::skip_to_line_end}, matched, 5},
      {"empty file", "", 0, {o::skip_to_line_end}, matched, 0},
      {"a line longer than a window", x(1500) + "\r\nz", 3, {o::skip_to_line_end}, matched, 1502},
      {"CR LF across the end of a 512-byte window",
       x(511) + "\r\nz",
       0,
       {o::skip_to_line_end},
       matched,
       513},
      {"CR LF across the end of a 1000-byte window",
       x(999) + "\r\nz",
       0,
       {o::skip_to_line_end},
       matched,
       1001},
      {"CR LF across the end of a default window",
       x(input_stream::kDefaultWindowSize - 1) + "\r\nz",
       0,
       {o::skip_to_line_end},
       matched,
       input_stream::kDefaultWindowSize + 1},
      {"a CR before the start is no line end", "\r\nab\r\n", 1, {o::skip_to_line_end}, matched, 6},
      {"CR and LF on both sides of a window's end",
       x(255) + "\r" + x(700) + "\r\n",
       0,
       {o::skip_to_line_end},
       matched,
       958},

      // match_pattern: '?' takes any byte, others must be equal.
      {"pattern matched", "Message  #1", 0, {o::match_pattern, "Messag"}, matched, 6},
      {"pattern in the middle of the file",
       "xx\r\nMessag",
       4,
       {o::match_pattern, "Messag"},
       matched,
       10},
      {"pattern differs", "Massage", 0, {o::match_pattern, "Messag"}, no_match, 1},
      {"pattern differs in its last byte", "Messaj", 0, {o::match_pattern, "Messag"}, no_match, 1},
      {"pattern letter case differs", "message", 0, {o::match_pattern, "Messag"}, no_match, 1},
      {"????: with CR and LF", "\r\n\r\n: x", 0, {o::match_pattern, "????: "}, matched, 6},
      {"????: with two double-byte characters",
       "\x82\xA0\x82\xA2: x",
       0,
       {o::match_pattern, "????: "},
       matched,
       6},
      {"????: without the blank", "abcd:x", 0, {o::match_pattern, "????: "}, no_match, 1},
      {"*CH??*", "*CH01* x", 0, {o::match_pattern, "*CH??*"}, matched, 6},
      {"*CH??* with NUL and CR",
       std::string("*CH\0\r*", 6),
       0,
       {o::match_pattern, "*CH??*"},
       matched,
       6},
      {"*CH??* with lower-case ch", "*ch01*", 0, {o::match_pattern, "*CH??*"}, no_match, 1},
      {"short read that agrees", "Mess", 0, {o::match_pattern, "Messag"}, end_of_file, 4},
      {"short read that differs", "Mxss", 0, {o::match_pattern, "Messag"}, end_of_file, 4},
      {"pattern exactly at the end", "abMessag", 2, {o::match_pattern, "Messag"}, matched, 8},
      {"pattern at the end of the file", "ab", 2, {o::match_pattern, "Messag"}, end_of_file, 2},
      {"pattern past the end of the file", "ab", 7, {o::match_pattern, "M"}, end_of_file, 7},
      {"pattern NUL byte compared",
       std::string("a\0", 2),
       0,
       {o::match_pattern, std::string("a\0", 2)},
       matched,
       2},
      {"pattern NUL byte differs", "ab", 0, {o::match_pattern, std::string("a\0", 2)}, no_match, 1},
      {"pattern across a window's end",
       x(254) + "Messag",
       254,
       {o::match_pattern, "Messag"},
       matched,
       260},

      // match_text_nocase: A-Z of the bytes read lowered, compared with the text.
      {"nocase capitals", "SKIP_SEC=5", 0, {o::match_text_nocase, "skip_sec="}, matched, 9},
      {"nocase mixed case", "Skip_Sec=5", 0, {o::match_text_nocase, "skip_sec="}, matched, 9},
      {"nocase lower case", "skip_sec=5", 0, {o::match_text_nocase, "skip_sec="}, matched, 9},
      {"nocase differs", "skip_sex=5", 0, {o::match_text_nocase, "skip_sec="}, no_match, 1},
      {"a text with a capital never matches",
       "Skip",
       0,
       {o::match_text_nocase, "Skip"},
       no_match,
       1},
      {"a text with a capital, lower-case bytes",
       "skip",
       0,
       {o::match_text_nocase, "Skip"},
       no_match,
       1},
      {"CR LF matched", "\r\nx", 0, {o::match_text_nocase, "\r\n"}, matched, 2},
      {"CR LF no_match", "a\r\n", 0, {o::match_text_nocase, "\r\n"}, no_match, 1},
      {"CR LF with one byte left", "ab\r", 2, {o::match_text_nocase, "\r\n"}, end_of_file, 3},
      {"CR LF at the end", "ab", 2, {o::match_text_nocase, "\r\n"}, end_of_file, 2},
      {"nocase short read", "SKIP", 0, {o::match_text_nocase, "skip_sec="}, end_of_file, 4},
      {"a NUL after the bytes read",
       std::string("SK\0P", 4),
       0,
       {o::match_text_nocase, "sk"},
       matched,
       2},
      {"a NUL read against a NUL in the text",
       std::string("AB\0", 3),
       0,
       {o::match_text_nocase, std::string("ab\0", 3)},
       no_match,
       1},
      {"trail bytes in A-Z are lowered too",
       "\x82\x41",
       0,
       {o::match_text_nocase, "\x82\x61"},
       matched,
       2},
      {"bytes above 0x7F are kept",
       "\xC1\x82\xA0",
       0,
       {o::match_text_nocase, "\xC1\x82\xA0"},
       matched,
       3},
      {"a 79-byte text", x(79) + "!", 0, {o::match_text_nocase, x(79)}, matched, 79},

      // skip_inyou_lines: quotation lines passed through their CR LF.
      {"no prefixes", "abc\r\n", 0, {o::skip_inyou_lines}, no_match, 0, {}},
      {"no prefixes, line read meets the end", "abc", 0, {o::skip_inyou_lines}, end_of_file, 3, {}},
      {"no prefixes, nothing left", "abc\r\n", 5, {o::skip_inyou_lines}, end_of_file, 5, {}},
      {"two quotation lines", "> a\r\n> b\r\nc\r\n", 0, {o::skip_inyou_lines}, no_match, 10, {">"}},
      {"one quotation line", "> a\r\nc\r\n", 0, {o::skip_inyou_lines}, no_match, 5, {">"}},
      {"not a quotation line", "c\r\n> a\r\n", 0, {o::skip_inyou_lines}, no_match, 0, {">"}},
      {"an empty prefix passes every line",
       "a\r\nb\r\n",
       0,
       {o::skip_inyou_lines},
       end_of_file,
       6,
       {""}},
      {"the second prefix", "| a\r\nc\r\n", 0, {o::skip_inyou_lines}, no_match, 5, {">", "|"}},
      {"a quotation line that the file cuts off",
       "> a\r\n> b",
       0,
       {o::skip_inyou_lines},
       end_of_file,
       8,
       {">"}},
      {"a prefix longer than the line", ">>\r\n", 0, {o::skip_inyou_lines}, no_match, 0, {">>>"}},
      {"a prefix past the piece's LF",
       "ab\ncd\r\n",
       0,
       {o::skip_inyou_lines},
       no_match,
       0,
       {"ab\nc"}},
      {"a prefix through the piece's LF",
       "ab\ncd\r\nz\r\n",
       0,
       {o::skip_inyou_lines},
       no_match,
       7,
       {"ab\n"}},
      {"a quotation line with a lone LF",
       "> a\nb\r\nc\r\n",
       0,
       {o::skip_inyou_lines},
       no_match,
       7,
       {">"}},
      {"a long quotation line",
       "> " + x(100) + "\r\nz\r\n",
       0,
       {o::skip_inyou_lines},
       no_match,
       104,
       {">"}},
      {"an 8-byte prefix",
       "12345678 quote\r\nz\r\n",
       0,
       {o::skip_inyou_lines},
       no_match,
       16,
       {"12345678"}},
      {"from the middle of a line", "xx> a\r\nb\r\n", 2, {o::skip_inyou_lines}, no_match, 7, {">"}},
      {"a second piece that begins a quotation",
       x(79) + "> a\r\nb\r\n",
       79,
       {o::skip_inyou_lines},
       no_match,
       84,
       {">"}},

      // find_line_prefix: the first piece at or after the start that begins with the text.
      {"header at the start", "Message  #1\r\n", 0, {o::find, "Message  #"}, matched, 0},
      {"header on the second line",
       "abc\r\nMessage  #1\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       5},
      {"the rest of a line is tested first",
       "xxMessage  #1\r\n",
       2,
       {o::find, "Message  #"},
       matched,
       2},
      {"a header in the middle of a line is not one",
       "xMessage  #1\r\nMessage  #2\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       14},
      {"byte 79 of a 100-byte line", hundred + "z\r\n", 0, {o::find, "Message  #"}, matched, 79},
      {"from the middle of a 100-byte line the pieces shift",
       hundred + "z\r\n",
       30,
       {o::find, "Message  #"},
       end_of_file,
       103},
      {"byte 78 of a long line",
       x(78) + "Message  #" + x(20) + "\r\n",
       0,
       {o::find, "Message  #"},
       end_of_file,
       110},
      {"byte 158 of a long line",
       x(158) + "Message  #" + x(20) + "\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       158},
      {"a line of 79 bytes then a LF alone",
       x(79) + "\nMessage  #\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       80},
      {"a lone LF ends a piece", "abc\nMessage  #1\n", 0, {o::find, "Message  #"}, matched, 4},
      {"the last line without a line end",
       "abc\r\nMessage  #1",
       0,
       {o::find, "Message  #"},
       end_of_file,
       16},
      {"the last line with a LF", "abc\r\nMessage  #\n", 0, {o::find, "Message  #"}, matched, 5},
      {"a last piece of exactly 79 bytes",
       "Message  #" + x(69),
       0,
       {o::find, "Message  #"},
       matched,
       0},
      {"a last piece of 78 bytes",
       "Message  #" + x(68),
       0,
       {o::find, "Message  #"},
       end_of_file,
       78},
      {"other letter case",
       "message  #1\r\nMESSAGE  #2\r\n",
       0,
       {o::find, "Message  #"},
       end_of_file,
       26},
      {"one space", "Message #1\r\n", 0, {o::find, "Message  #"}, end_of_file, 12},
      {"many number signs in one line",
       std::string(300, '#') + "\r\nMessage  #\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       302},
      {"nothing left", "ab", 2, {o::find, "Message  #"}, end_of_file, 2},
      {"past the end", "ab", 9, {o::find, "Message  #"}, end_of_file, 9},
      {"empty file", "", 0, {o::find, "Message  #"}, end_of_file, 0},
      {"a header across a window's end",
       x(79 * 3) + "\n" + x(20) + "\r\n" + "Message  #\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       260},
      {"a header whose piece runs past a 512-byte window",
       x(79 * 6) + "Message  #" + x(90),
       0,
       {o::find, "Message  #"},
       matched,
       79 * 6},
      {"a header whose piece the file cuts off past a window",
       x(79 * 6) + "Message  #" + x(60),
       0,
       {o::find, "Message  #"},
       end_of_file,
       79 * 6 + 70},
      {"a piece start past several windows",
       x(79 * 30) + "Message  #\r\n",
       0,
       {o::find, "Message  #"},
       matched,
       79 * 30},
      {"a one-byte text", "ab\r\n#x\r\n", 0, {o::find, "#"}, matched, 4},
      {"a text ending in LF", "ab\r\ncd\r\n", 0, {o::find, "cd\r\n"}, matched, 4},
      {"a text with a LF inside", "a\nb\r\n", 0, {o::find, "a\nb"}, end_of_file, 5},
      {"a text of a whole piece", "a\n" + x(79) + "\r\n", 0, {o::find, x(79)}, matched, 2},
      {"a text longer than a piece", x(80) + "\r\n", 0, {o::find, x(80)}, end_of_file, 82},
      {"an empty text", "ab\r\n", 1, {o::find, ""}, matched, 1},
  };
}

// Positions and results of every case, also those of the step-by-step reference.
void check_case(const primitive_case& c, reading& r, bool literal) {
  // Set for every case, also with an empty list, so that prefixes of an earlier row do not stay in
  // the shared store.
  set_inyou(r.store, c.inyou);
  // The caller must have opened the case's bytes already, since the seek applies to the stream
  // that is open now.
  r.reader.stream().seek(c.start);
  // The call moves the reader, so the result must be checked before the position is read.
  EXPECT_EQ(c.result, run_call(r, c.what, literal));
  EXPECT_EQ(c.position, r.reader.stream().tell());
}

// The parameter is the window size in bytes that the stream is opened with.
class PrimitiveTable : public ::testing::TestWithParam<size_t> {};

TEST_P(PrimitiveTable, ResultAndPositionOfEachOutcome) {
  // One reader serves all the rows, so a position or remembered line end that survived opening new
  // bytes would show up as a failure in a later row.
  auto store = std::make_unique<reading>();
  for (const primitive_case& c : primitive_cases()) {
    SCOPED_TRACE(c.name);
    open_bytes(store->reader, c.bytes, GetParam());
    check_case(c, *store, false);
    // Opened again because the fast call has moved the reader and may have left remembered line
    // ends. The reference must start from the same fresh state.
    open_bytes(store->reader, c.bytes, GetParam());
    check_case(c, *store, true);
  }
}

// The table has rows made for these sizes. With 511 x bytes before CR LF, for example, the CR is
// the last byte of the first 512-byte window and the LF the first byte of the next. The rows with
// 999 bytes and with the default size less one do the same for the other two.
INSTANTIATE_TEST_SUITE_P(Windows, PrimitiveTable,
                         ::testing::Values(size_t{512}, size_t{1000},
                                           input_stream::kDefaultWindowSize));

TEST(PrimitiveTableOnDisk, ResultAndPositionOfEachOutcome) {
  auto store = std::make_unique<reading>();
  for (const primitive_case& c : primitive_cases()) {
    SCOPED_TRACE(c.name);
    // The file must outlive the reads made through its path, so it is declared before the source
    // and lives until the end of the iteration.
    temp_file file(c.bytes);
    std::unique_ptr<byte_source> source = disk_file_system().open_for_reading(file.path());
    // Stops the test here, because the reader would otherwise be given a null source.
    ASSERT_NE(source, nullptr);
    store->reader.open(std::move(source));
    // Only the fast code runs here. The reference is checked against the same rows in the test
    // with windows, and this one is about the real file as the source.
    check_case(c, *store, false);
  }
}

// Repeated line-end searches from inside one long line, as the scan makes them for a long
// line of headers, and the memo they leave must give the answers of a fresh search.
TEST(SkipToLineEnd, RepeatedSearchesInsideALongLine) {
  // One unit is 10 + 14 + 9 = 33 bytes, so the 40 units make a line of 1320 bytes, longer than two
  // windows of 512.
  std::string unit = std::string(kHeaderText) + x(14) + "ID123456 ";
  std::string line;
  for (int i = 0; i < 40; ++i) line += unit;
  std::string bytes = line + "\r\n" + "date\r\n" + x(200) + "\r\r\n" + line + "\r\n";
  // 1320 + 2 = 1322, the position just after the first CR LF.
  const uint64_t first_end = line.size() + 2;
  // "date" and its CR LF take 6 bytes, and the 200 x bytes with CR CR LF take 203, so this is 1322
  // + 6 + 203 = 1531.
  const uint64_t second_end = first_end + 6 + 203;
  // The order matters, since the steps share one reader. They go forward, back before an earlier
  // start, and into other lines and back again, so a remembered line end is asked about from
  // inside and from outside the stretch it holds for. Position 1321 is the LF itself: its CR lies
  // before the start, so the answer is the next line end, 1328, and not 1322.
  struct step {
    uint64_t at;
    uint64_t end;
  } steps[] = {
      {100, first_end},
      {0, first_end},
      {first_end - 2, first_end},      // on the CR
      {first_end - 1, first_end + 6},  // on the LF: the next line end
      {500, first_end},
      {first_end + 6, second_end},
      {first_end + 6 + 199, second_end},
      {first_end + 6 + 201, second_end},  // the second CR of CR CR LF
      {33 * 7, first_end},
      {second_end + 5, bytes.size()},
      {second_end, bytes.size()},
      {first_end + 100, second_end},
      {1, first_end},
  };
  for (size_t window : {size_t{512}, input_stream::kDefaultWindowSize}) {
    // A new reader for each window size, so that the second round does not begin with line ends
    // learned in the first.
    auto store = std::make_unique<reading>();
    open_bytes(store->reader, bytes, window);
    for (const step& s : steps) {
      SCOPED_TRACE(::testing::Message() << "window " << window << " at " << s.at);
      store->reader.stream().seek(s.at);
      // The reader is not opened again between steps. Doing so would drop the memo and leave
      // nothing to test.
      store->reader.skip_to_line_end();
      EXPECT_EQ(s.end, store->reader.stream().tell());
    }
  }
}

// What one stream taught the memo must not answer for the next.
TEST(SkipToLineEnd, OpeningAStreamForgetsTheLineEndsOfTheOneBefore) {
  auto store = std::make_unique<reading>();
  // The first CR LF ends at 300 + 2 = 302. The search from 10 makes the reader learn this before
  // the second stream is opened.
  open_bytes(store->reader, x(300) + "\r\nrest\r\n");
  store->reader.stream().seek(10);
  store->reader.skip_to_line_end();
  // An ASSERT, because the rest proves nothing unless the first search gave the expected answer.
  ASSERT_EQ(302u, store->reader.stream().tell());
  open_bytes(store->reader, x(50) + "\r\n" + x(300) + "\r\n");
  // The same start as before, where a kept memo would answer 302. In the new bytes the line ends
  // at 50 + 2 = 52.
  store->reader.stream().seek(10);
  store->reader.skip_to_line_end();
  EXPECT_EQ(52u, store->reader.stream().tell());
  // Position 100 also lies inside the old stretch from 10 to 302, but now belongs to the second
  // line, which ends at 52 + 300 + 2 = 354.
  store->reader.stream().seek(100);
  store->reader.skip_to_line_end();
  EXPECT_EQ(354u, store->reader.stream().tell());
}

// Random input rich in what the primitives look for.
class random_log {
 public:
  // The seed alone decides the bytes, the prefixes and the calls, so a failing seed can be run
  // again with the same standard library. The distributions may give other values with a different
  // one.
  explicit random_log(uint32_t seed) : rng_(seed) {}

  std::string bytes() {
    // Tokens listed twice are drawn twice as often. Parts such as "Mess" and "age  #" can meet to
    // form a header, and near misses such as "Message #" with one space must not be taken for one.
    static const char* const kTokens[] = {"\r",
                                          "\n",
                                          "\r\n",
                                          "\r\n",
                                          "#",
                                          "Message  #",
                                          "Message  #",
                                          "Messag",
                                          "Mess",
                                          "age  #",
                                          "> ",
                                          ">",
                                          "|",
                                          "*CH",
                                          "*CH01*",
                                          "a",
                                          "x",
                                          "\x82\xA0",
                                          "A",
                                          "S",
                                          "K",
                                          "skip_sec=",
                                          "SKIP_SEC=",
                                          ": ",
                                          "\x1A",
                                          "\r\r\n",
                                          "Message #",
                                          "ab: ",
                                          "    ",
                                          "\r\nMessage  #",
                                          "\nMessage  #",
                                          "\r\n> ",
                                          "\r\n*CH01*"};
    std::string out;
    // A quarter of the inputs aim at 0 to 39 bytes, where the end of the file is met often. The
    // others aim at up to 2999, which spans several of the smaller windows.
    size_t target = pick(4) == 0 ? pick(40) : pick(3000);
    // The last addition may run past the target, so the target is a lower bound. A target of 0
    // gives an empty input.
    while (out.size() < target) {
      switch (pick(12)) {
        case 0:
          // 60 to 759 bytes without a line end, so some are cut into several pieces and some are
          // longer than the smallest window. '#' is also a byte of the header text, which gives a
          // search many false starts.
          out += std::string(60 + pick(700), pick(2) ? 'x' : '#');  // a long line
          break;
        case 1:
          out += '\0';
          break;
        case 2:
          // Lengths 78 to 81 and 157 to 160 lie around one and two pieces of 79 bytes. What
          // follows then begins just before, on or just after the start of a piece.
          out += std::string(pick(2) ? 78 + pick(4) : 157 + pick(4), 'y');
          break;
        default:
          out += kTokens[pick(std::size(kTokens))];
      }
    }
    return out;
  }

  // Gives 0 to 3 prefixes, the same one possibly twice. Now and then an empty prefix is added,
  // which makes every line a quotation, so the skip runs to the end of the file.
  std::vector<std::string> inyou() {
    static const char* const kPrefixes[] = {">", "> ", "|", "Mess", "\r\n", "ab: ", "12345678"};
    std::vector<std::string> out;
    size_t n = pick(4);
    for (size_t i = 0; i < n; ++i) out.push_back(kPrefixes[pick(std::size(kPrefixes))]);
    if (pick(20) == 0) out.push_back("");
    return out;
  }

  call next_call() {
    // "?" takes any single byte, so it fails only at the end of the file, while "a?" mixes a fixed
    // byte with a free one.
    static const char* const kPatterns[] = {"Messag", "????: ", "*CH??*",    "\r\n",
                                            "?",      "a?",     "Message  #"};
    // "Skip" can never match, because the bytes read are lowered and the text is not.
    static const char* const kTexts[] = {"\r\n", "skip_sec=", "skip", "Skip", "x", "message"};
    // "a\nb" can never be found, since a piece ends at its LF, while "x\n" and "\r\n" can match
    // through the end of a piece.
    static const char* const kFinds[] = {"Message  #", "Message  #", "#",    "Mess", ">",
                                         "\r\n",       "x\n",        "a\nb", "ab: "};
    // Line-end searches get two of the six draws, so they often follow one another and use what an
    // earlier search remembered.
    switch (pick(6)) {
      case 0:
      case 1:
        return {op::skip_to_line_end, ""};
      case 2:
        return {op::match_pattern, kPatterns[pick(std::size(kPatterns))]};
      case 3:
        return {op::match_text_nocase, kTexts[pick(std::size(kTexts))]};
      case 4:
        return {op::skip_inyou_lines, ""};
      default:
        // The two extremes of length: an empty text matches any piece that can be tested, and 80
        // bytes are one more than a piece can hold, so they are never found.
        if (pick(30) == 0) return {op::find, std::string(pick(2) ? 0 : 80, 'x')};
        return {op::find, kFinds[pick(std::size(kFinds))]};
    }
  }

  // Gives 0 to n - 1, both included. n must be at least 1, because 0 - 1 would wrap around to the
  // largest size_t.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

 private:
  // Each draw advances this state, so adding, removing or reordering a draw changes everything
  // generated after it for the same seed.
  std::mt19937 rng_;
};

TEST(PrimitivesAgainstReference, RandomInputAndCallSequences) {
  const size_t windows[] = {512, 600, 1000, input_stream::kDefaultWindowSize};
  // Both readers live through all the seeds, so each new input also tests that opening it clears
  // what the input before left behind.
  auto fast = std::make_unique<reading>();
  auto literal = std::make_unique<reading>();
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    // The same generator goes on to choose the window, the prefixes and the steps, so the seed in
    // a failure message is enough to repeat the whole run.
    random_log gen(seed);
    std::string bytes = gen.bytes();
    size_t window = windows[gen.pick(std::size(windows))];
    std::vector<std::string> inyou = gen.inyou();
    // Both get the same bytes and window, so that a difference can come only from the primitives.
    open_bytes(fast->reader, bytes, window);
    open_bytes(literal->reader, bytes, window);
    set_inyou(fast->store, inyou);
    set_inyou(literal->store, inyou);
    // Positions carry over from step to step. Half of the steps call the next primitive right
    // where the one before stopped.
    for (int step = 0; step < 60; ++step) {
      // Now and then a return to a saved position, or a move, as the scan makes them.
      switch (gen.pick(8)) {
        case 0:
        case 2:
        case 3: {
          // Ranges from 0 to two bytes past the end, so starts at and beyond the end of the file
          // are tried too.
          uint64_t at = gen.pick(bytes.size() + 3);
          fast->reader.stream().seek(at);
          literal->reader.stream().seek(at);
          break;
        }
        case 1: {
          // A step back of 0 to 89 bytes can cross the start of a piece. The draw is made signed
          // before it is negated, because an unsigned value would wrap around.
          int64_t back = -static_cast<int64_t>(gen.pick(90));
          testing::move_by(fast->reader.stream(), back);
          testing::move_by(literal->reader.stream(), back);
          break;
        }
        default:
          break;
      }
      call c = gen.next_call();
      // Saved before the calls, since both move their readers and the failure message needs the
      // place where they began.
      uint64_t at = fast->reader.stream().tell();
      scan_result want = run_call(*literal, c, true);
      scan_result got = run_call(*fast, c, false);
      // An ASSERT and not an EXPECT: after a difference the two readers may stand at different
      // places, and later steps would only report what follows from it.
      ASSERT_EQ(want, got) << "seed " << seed << " step " << step << " " << op_name(c.which)
                           << " \"" << c.arg << "\" at " << at;
      // Equal results are not enough. A wrong position after a right result would make the next
      // primitive begin at the wrong byte.
      ASSERT_EQ(literal->reader.stream().tell(), fast->reader.stream().tell())
          << "seed " << seed << " step " << step << " " << op_name(c.which) << " \"" << c.arg
          << "\" at " << at;
    }
  }
}

}  // namespace
}  // namespace zepra
