// The settings echo: the ranking limit, skipped sections and IDs, and the two wrapped lists.
#include "report/settings_echo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/report_fixtures.h"

namespace zepra {
namespace {

using namespace std::literals;
using testing::new_store;
using testing::set_inyou;
using testing::set_youbun;
using testing::written;

// Compares the bytes appended for the settings part of a report with expectations worked out by
// hand. A test starts from new_store(), changes settings directly or through the set_ helpers, and
// reads the result through echo_of(), which gives append_settings_echo() an empty string to append
// to. The store has to be filled before that call, because the settings and the tally are both
// taken from it. Short outputs are compared whole, while the wrapping tests split the text into
// lines and build the expected ones with item().
std::string echo_of(const testing::test_store& store) {
  std::string out;
  append_settings_echo(store, tallied(store), out);
  return out;
}

// The number is right-aligned to at least two columns: 5 gets one more space, while 100 and 32767
// just run wider. The case -25536 pins the signed reading, since the same 16 bits taken as
// unsigned would print 40000.
TEST(SettingsEcho, RankLimitIsEchoedSigned) {
  struct limit_case {
    int16_t limit;
    const char* line;
  } cases[] = {
      {10, "ranking limit = 10\r\n"},       {5, "ranking limit =  5\r\n"},
      {0, "ranking limit =  0\r\n"},        {100, "ranking limit = 100\r\n"},
      {-1, "ranking limit = -1\r\n"},       {-25536, "ranking limit = -25536\r\n"},
      {32767, "ranking limit = 32767\r\n"},
  };
  for (const limit_case& c : cases) {
    auto s = new_store();
    s->rank_limit = c.limit;
    EXPECT_EQ(std::string(c.line) + "\r\n\r\n", echo_of(*s)) << c.limit;
  }
}

TEST(SettingsEcho, SkippedSectionsAndIdsInStoredOrder) {
  auto s = new_store();
  // The values are unsorted and include 0 and 255, so sorting them, stopping at 0 or reading the
  // byte as signed would change the output.
  for (uint8_t section : {3, 44, 255, 0, 7}) s->skip_sections[s->skip_section_count++] = section;
  // The sv suffix keeps the NUL inside the third ID, where a plain char pointer would end. Exactly
  // kIdLength bytes are copied, with no terminator.
  for (std::string_view id : {"XYZ12345"sv, "ABC     "sv, "A\0\n     "sv}) {
    std::copy_n(id.data(), kIdLength, s->skip_ids[s->skip_id_count++]);
  }
  // The limit line has an empty line after it, each non-empty group is closed by its own, and one
  // more ends the skip part, hence two in a row at the end. The LF inside the last ID stays a bare
  // LF, and the s suffix keeps the NUL in the expected text.
  EXPECT_EQ(
      "ranking limit = 10\r\n"
      "\r\n"
      "skipped section  3\r\n"
      "skipped section 44\r\n"
      "skipped section 255\r\n"
      "skipped section  0\r\n"
      "skipped section  7\r\n"
      "\r\n"
      "skipped ID;XYZ12345\r\n"
      "skipped ID;ABC     \r\n"
      "skipped ID;A\0\n     \r\n"
      "\r\n"
      "\r\n"s,
      echo_of(*s));
}

// A group without entries drops its closing empty line too, so both cases have the same shape:
// limit, empty line, one group, two empty lines.
TEST(SettingsEcho, OnlySkippedIdsOrOnlySections) {
  auto ids = new_store();
  std::copy_n("ABC     ", kIdLength, ids->skip_ids[ids->skip_id_count++]);
  EXPECT_EQ("ranking limit = 10\r\n\r\nskipped ID;ABC     \r\n\r\n\r\n", echo_of(*ids));
  auto sections = new_store();
  sections->skip_sections[sections->skip_section_count++] = 12;
  EXPECT_EQ("ranking limit = 10\r\n\r\nskipped section 12\r\n\r\n\r\n", echo_of(*sections));
}

// Which lists are written follows the tally: the youbun list with youbun strings, the inyou
// list with youbun strings or command b.
TEST(SettingsEcho, ListsByMode) {
  // The youbun list comes before the empty line that ends the skip part and the inyou list after
  // it. So command b shows two empty lines before its list, and the youbun list only one. An inyou
  // list without items still writes its label.
  struct mode_case {
    const char* name;
    std::function<void(testing::test_store&)> mode;
    std::u8string_view expected;
  } cases[] = {
      {"n", [](testing::test_store&) {}, u8"ranking limit = 10\n\n\n"},
      {"b, no inyou prefix", [](testing::test_store& s) { s.command = run_command::bytes; },
       u8"ranking limit = 10\n\n\n引用判定文字列 = \n"},
      {"b, inyou prefixes",
       [](testing::test_store& s) {
         s.command = run_command::bytes;
         set_inyou(s, {">", testing::cp932(u8"｜")});
       },
       u8"ranking limit = 10\n\n\n引用判定文字列 = \">\" \"｜\" \n"},
      {"y without youbun strings, inyou prefixes read",
       [](testing::test_store& s) {
         // Prefixes alone do not bring in the inyou list: without youbun strings this command
         // gives the same echo as the plain tally.
         s.command = run_command::youbun;
         set_inyou(s, {">"});
       },
       u8"ranking limit = 10\n\n\n"},
      {"y, no inyou prefix",
       [](testing::test_store& s) {
         set_youbun(s, {testing::cp932(u8"妖分"), testing::cp932(u8"ようぶん")});
       },
       u8"ranking limit = 10\n\n妖分判定文字列 = \"妖分\" \"ようぶん\" \n\n引用判定文字列 = \n"},
      {"y, inyou prefixes",
       [](testing::test_store& s) {
         set_youbun(s, {testing::cp932(u8"妖分")});
         // The first inyou prefix has a second use: it is put in front of the youbun list's line.
         // The second prefix appears only in the inyou list.
         set_inyou(s, {"> ", testing::cp932(u8"｜")});
       },
       u8"ranking limit = 10\n\n> 妖分判定文字列 = \"妖分\" \n\n"
       u8"引用判定文字列 = \"> \" \"｜\" \n"},
      {"y, first inyou prefix empty",
       [](testing::test_store& s) {
         set_youbun(s, {testing::cp932(u8"妖分")});
         // An empty first prefix adds nothing before the youbun label, but it is still an item and
         // is listed as a pair of quotes.
         set_inyou(s, {"", ">"});
       },
       u8"ranking limit = 10\n\n妖分判定文字列 = \"妖分\" \n\n引用判定文字列 = \"\" \">\" \n"},
  };
  for (const mode_case& c : cases) {
    auto s = new_store();
    c.mode(*s);
    EXPECT_EQ(written(c.expected), echo_of(*s)) << c.name;
  }
}

// Youbun strings and inyou prefixes are raw settings bytes, written over their stored lengths.
TEST(SettingsEcho, ItemsAreWrittenOverTheirStoredLengths) {
  auto s = new_store();
  set_youbun(*s, {"a\0b"sv, "c\rd\n"sv});
  set_inyou(*s, {"\0>"sv});
  // The expectation is joined from raw pieces because written() would turn the LF inside the
  // second item into CR LF, while the echo writes item bytes unchanged.
  EXPECT_EQ("ranking limit = 10\r\n\r\n\0>"s + testing::cp932(u8"妖分判定文字列 = ") +
                "\"a\0b\" \"c\rd\n\" \r\n\r\n"s + testing::cp932(u8"引用判定文字列 = ") +
                "\"\0>\" \r\n"s,
            echo_of(*s));
}

// The lines of the youbun list (after the ranking limit and its empty line).
std::vector<std::string> youbun_lines(const testing::test_store& store) {
  // The two lines dropped at the end are the empty line and the inyou list. This needs a store
  // with youbun strings and an inyou list that fits on one line; a plain echo has just three
  // lines, too few for this range.
  std::vector<std::string> lines = testing::lines_of(echo_of(store));
  return std::vector<std::string>(lines.begin() + 2, lines.end() - 2);
}

// `length` counts the bytes between the quotes. The two quotes and the trailing space add three,
// so item('a', 18) is 21 bytes.
std::string item(char c, size_t length) {
  std::string quoted(length + 3, c);
  quoted.front() = '"';
  quoted[length + 1] = '"';
  quoted.back() = ' ';
  return quoted;
}

// An item moves to a new line when it would carry the current one past 69 bytes, counting its
// trailing space but not the CR LF. Widths are bytes, not characters: the label's seven
// double-byte characters and " = " make 17.
TEST(SettingsEcho, YoubunListWrapsAtColumn69) {
  std::string label = testing::cp932(u8"妖分判定文字列 = ");
  struct wrap_case {
    const char* name;
    std::string prefix;
    std::vector<std::string> strings;
    std::vector<std::string> lines;
  } cases[] = {
      // 17 + 21 + 21 + 10 = 69: the third item ends exactly at byte 69 and stays.
      {"no prefix, ends at 69",
       "",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(7, 'c')},
       {label + item('a', 18) + item('b', 18) + item('c', 7)}},
      {"no prefix, one byte more wraps",
       "",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(8, 'c')},
       {label + item('a', 18) + item('b', 18), item('c', 8)}},
      // 2 + 17 + 21 + 21 + 8 = 69.
      {"prefix, ends at 69",
       "> ",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(5, 'c')},
       {"> " + label + item('a', 18) + item('b', 18) + item('c', 5)}},
      {"prefix, one byte more wraps",
       "> ",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(6, 'c')},
       {"> " + label + item('a', 18) + item('b', 18), "> " + item('c', 6)}},
      // After a wrap the line holds the prefix and the item: 2 + 9 + 21 + 21 = 53, then
      // 53 + 16 = 69 stays and 69 + 4 wraps again.
      {"prefix, counter restarts after the wrap",
       "> ",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(6, 'c'), std::string(18, 'd'),
        std::string(18, 'e'), std::string(13, 'f'), std::string(1, 'g')},
       {"> " + label + item('a', 18) + item('b', 18),
        "> " + item('c', 6) + item('d', 18) + item('e', 18) + item('f', 13), "> " + item('g', 1)}},
      // The prefix counts on a continuation line: 53 + 17 = 70 wraps.
      {"prefix counts after the wrap",
       "> ",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(6, 'c'), std::string(18, 'd'),
        std::string(18, 'e'), std::string(14, 'f')},
       {"> " + label + item('a', 18) + item('b', 18),
        "> " + item('c', 6) + item('d', 18) + item('e', 18), "> " + item('f', 14)}},
      {"no prefix, several lines",
       "",
       {std::string(18, 'a'), std::string(18, 'b'), std::string(18, 'c'), std::string(18, 'd'),
        std::string(18, 'e'), std::string(18, 'f'), std::string(18, 'g')},
       {label + item('a', 18) + item('b', 18), item('c', 18) + item('d', 18) + item('e', 18),
        item('f', 18) + item('g', 18)}},
  };
  for (const wrap_case& c : cases) {
    auto s = new_store();
    std::vector<std::string_view> strings(c.strings.begin(), c.strings.end());
    set_youbun(*s, strings);
    // Passing an empty string here would store one empty prefix instead of none, and the inyou
    // list would then show a pair of quotes.
    if (!c.prefix.empty()) set_inyou(*s, {c.prefix});
    std::vector<std::string> lines = youbun_lines(*s);
    EXPECT_EQ(c.lines, lines) << c.name;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 69u) << c.name;
  }
}

// Unlike the youbun list, continuation lines here carry no prefix. In the second case 17 + 4 * 11
// = 61 and 61 + 9 = 70, so the fifth item starts a new line with nothing before it.
TEST(SettingsEcho, InyouListWrapsAtColumn69) {
  std::string label = testing::cp932(u8"引用判定文字列 = ");
  struct wrap_case {
    const char* name;
    std::vector<std::string> prefixes;
    std::vector<std::string> lines;
  } cases[] = {
      // 17 + 4 * 11 + 8 = 69.
      {"ends at 69",
       {"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd", "eeeee"},
       {label + item('a', 8) + item('b', 8) + item('c', 8) + item('d', 8) + item('e', 5)}},
      {"one byte more wraps",
       {"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd", "eeeeee", "ff"},
       {label + item('a', 8) + item('b', 8) + item('c', 8) + item('d', 8),
        item('e', 6) + item('f', 2)}},
      // The continuation line holds items alone: 9 + 5 * 11 = 64, then + 11 wraps.
      {"continuation restarts the counter",
       {"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd", "eeeeee", "ffffffff", "gggggggg",
        "hhhhhhhh", "iiiiiiii", "jjjjjjjj", "kkkkkkkk"},
       {label + item('a', 8) + item('b', 8) + item('c', 8) + item('d', 8),
        item('e', 6) + item('f', 8) + item('g', 8) + item('h', 8) + item('i', 8) + item('j', 8),
        item('k', 8)}},
  };
  for (const wrap_case& c : cases) {
    auto s = new_store();
    s->command = run_command::bytes;
    std::vector<std::string_view> prefixes(c.prefixes.begin(), c.prefixes.end());
    set_inyou(*s, prefixes);
    std::vector<std::string> lines = testing::lines_of(echo_of(*s));
    // Command b leaves out the youbun list, so three lines come before the inyou list: the limit
    // and two empty ones.
    EXPECT_EQ(c.lines, std::vector<std::string>(lines.begin() + 3, lines.end())) << c.name;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 69u) << c.name;
  }
}

// Counts and lengths beyond the tables are read as their capacities.
TEST(SettingsEcho, CountsBeyondTheTables) {
  auto s = new_store();
  s->skip_section_count = 1000;
  s->skip_id_count = 1000;
  // The item is set first, and its count and length are overstated afterwards. No inyou prefix is
  // filled in, so the first slot holds only NULs and, with its length cut to the slot, still goes
  // in front of the youbun label.
  set_youbun(*s, {"yo"});
  s->youbun_string_count = 1000;
  s->youbun_lengths[0] = 500;
  s->inyou_count = 1000;
  s->inyou_lengths[0] = 500;
  std::string echo = echo_of(*s);
  std::vector<std::string> lines = testing::lines_of(echo);
  size_t sections = 0, ids = 0;
  for (const std::string& line : lines) {
    sections += line.starts_with("skipped section");
    ids += line.starts_with("skipped ID;");
  }
  // Slots that were never filled are echoed as well, so the number of lines equals the table size
  // rather than 1000.
  EXPECT_EQ(static_cast<size_t>(kMaxSkipSections), sections);
  EXPECT_EQ(static_cast<size_t>(kMaxSkipIds), ids);
  // The first youbun item holds its whole 21-byte slot, the first prefix its 11-byte slot.
  EXPECT_NE(std::string::npos, echo.find("\"yo" + std::string(19, '\0') + "\" "));
  EXPECT_NE(std::string::npos,
            echo.find(std::string(11, '\0') + testing::cp932(u8"妖分判定文字列 = ")));
}

}  // namespace
}  // namespace zepra
