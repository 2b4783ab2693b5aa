// The inyou prefixes' one-step test against skip_inyou_lines, which reads the line first.
#include "scan/inyou_rule.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/literal_primitives.h"
#include "support/reader_bytes.h"
#include "support/store_builder.h"

namespace zepra {
namespace {

// Whether skip_inyou_lines passes the first line of `line` (followed by an ordinary line, so
// that the piece is whole and the search stops).
bool passed_by_line_read(const std::vector<std::string>& prefixes, const std::string& line) {
  auto store = std::make_unique<testing::test_store>();
  testing::set_inyou(*store, prefixes);
  std::string log = line + "\r\n" + std::string(100, '.') + "\r\n";
  input_reader reader;
  testing::open_bytes(reader, log);
  scan_result r = testing::literal_skip_inyou_lines(*store, reader);
  return r == end_of_file || reader.stream().tell() != 0;
}

bool begins(const std::vector<std::string>& prefixes, const std::string& line) {
  auto store = std::make_unique<testing::test_store>();
  testing::set_inyou(*store, prefixes);
  inyou_rule inyou(*store);
  std::string bytes = line + "\r\n" + std::string(100, '.');
  return inyou.begins(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// The same for the line as the last of the log, followed by zeros where the log has ended, as
// the body measures test the lines of the log's tail.
bool begins_at_log_end(const std::vector<std::string>& prefixes, const std::string& line) {
  auto store = std::make_unique<testing::test_store>();
  testing::set_inyou(*store, prefixes);
  inyou_rule inyou(*store);
  std::string bytes = line + "\r\n" + std::string(inyou_rule::kReadLength, '\0');
  return inyou.begins(reinterpret_cast<const unsigned char*>(bytes.data()));
}

TEST(InyouRule, AnswerAsTheLineReadDecides) {
  using namespace std::string_literals;
  struct quote_case {
    std::vector<std::string> prefixes;
    std::string line;
    bool quotation;
  };
  const quote_case cases[] = {
      {{}, "> quoted", false},
      {{">"}, "> quoted", true},
      {{">"}, " > not at the start", false},
      {{"|", "> "}, "> quoted", true},
      {{"> "}, ">no blank", false},
      {{"\x81\x84"}, "\x81\x84 quoted", true},
      {{"\x81\x84"}, "\x81\x85 not", false},
      {{""}, "anything", true},
      {{""}, "", true},
      {{"12345678"}, "12345678 eight bytes", true},
      {{"12345678"}, "1234567", false},
      // A LF before the prefix's last byte ends the line read first: never a quotation.
      {{">\n>"}, ">\n> two lines", false},
      // A LF as the last byte is within the line read.
      {{">\n"}, ">\n> two lines", true},
      {{"\r\n"}, "", true},
      {{"a\0b"s}, "a\0b after a NUL"s, true},
      {{"a\0b"s}, "a\0c"s, false},
      {{"12345678"}, "1234567X", false},
      // A prefix with a LF inside, whose last byte the zeros after the log's last line would give.
      {{"a\r\n\0"s}, "a", false},
      // The last pair of a one-byte prefix's range in the first-pair table: the prefix, then
      // 0xFF (and 0xFF as the prefix itself, the table's very last entry).
      {{">"}, ">\xFF quoted", true},
      {{"\xFF"}, "\xFF\xFF quoted", true},
      {{"\xFF"}, "\xFE\xFF not", false},
      {{">"}, "?\xFF not", false},
  };
  for (const quote_case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    EXPECT_EQ(c.quotation, passed_by_line_read(c.prefixes, c.line));
    EXPECT_EQ(c.quotation, begins(c.prefixes, c.line));
    EXPECT_EQ(c.quotation, begins_at_log_end(c.prefixes, c.line));
  }
}

TEST(InyouRule, RandomPrefixesAndLines) {
  std::mt19937 rng(11);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const char kAlphabet[] = {'>', ' ', '\r', '\n', '\0', 'a', '\x81'};
  auto text = [&](int max_length) {
    std::string out;
    int length = below(max_length + 1);
    for (int i = 0; i < length; ++i) out += kAlphabet[below(sizeof kAlphabet)];
    return out;
  };
  for (int run = 0; run < 3000; ++run) {
    std::vector<std::string> prefixes;
    int count = below(4);
    for (int i = 0; i < count; ++i) prefixes.push_back(text(below(8) == 0 ? kMaxInyouLength : 4));
    // Lines that begin with a prefix now and then, and hold no CR LF that would end them early.
    std::string line = count > 0 && below(2) == 0 ? prefixes[below(count)] : "";
    line += text(12);
    if (line.find("\r\n") != std::string::npos) continue;
    SCOPED_TRACE(::testing::Message() << "run " << run);
    ASSERT_EQ(passed_by_line_read(prefixes, line), begins(prefixes, line));
    ASSERT_EQ(passed_by_line_read(prefixes, line), begins_at_log_end(prefixes, line));
  }
}

}  // namespace
}  // namespace zepra
