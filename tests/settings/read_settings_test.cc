// read_settings: settings files as bytes, and the tables they give.
#include "settings/read_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_store.h"
#include "support/reader_bytes.h"

namespace zepra {
namespace {

using namespace std::string_literals;

// The tables a settings file should give, built as want().sections({3}).rank_limit(5). Skip
// IDs are given as their 8 stored bytes. Unnamed tables are expected at their defaults.
struct want {
  // Section numbers as the store keeps them after narrowing to eight bits, so a file value of 300
  // is written here as 44 and -1 as 255. File order and repeats count.
  std::vector<int> sections_;
  std::vector<std::string> ids_;
  // The value a store holds when the file has no rank_limit key. A case that leaves it alone
  // therefore also checks that nothing in the file was taken for that key.
  int rank_limit_ = 10;
  // The strings after the cut to 18 bytes. Empty ones must be left out, since an empty youbun
  // value takes no entry.
  std::vector<std::string> youbun_;
  // Unlike the youbun strings, an empty prefix is an entry of its own, so "" belongs in this list
  // wherever the file gives one.
  std::vector<std::string> inyou_;

  // Returns a reference so that calls chain. On a temporary want() that reference dies with the
  // full expression, so the result has to be copied into a want, as settings_case and the
  // constants here do, and not bound to a reference.
  want& sections(std::vector<int> v) {
    sections_ = std::move(v);
    return *this;
  }
  want& ids(std::vector<std::string> v) {
    ids_ = std::move(v);
    return *this;
  }
  want& rank_limit(int v) {
    rank_limit_ = v;
    return *this;
  }
  want& youbun(std::vector<std::string> v) {
    youbun_ = std::move(v);
    return *this;
  }
  want& inyou(std::vector<std::string> v) {
    inyou_ = std::move(v);
    return *this;
  }
};

// One file and the tables it must give. Brace-initialised in the order of the members, so a new
// member belongs at the end or every case list has to change.
struct settings_case {
  std::string name;
  char command;  // 'n', 'y' or 'b', as the run driver sets the mode flags
  // A std::string because the bytes may include NULs. Literals that hold one need the s suffix,
  // without which the string would stop at the first NUL.
  std::string file;
  want expected;
};

const std::string kYoubunChars = "\x97\x64\x95\xaa";  // 妖分 in CP932

// Used on the slot after the last entry, which shows that a pass wrote nothing past its count.
// That works because the store starts out zeroed.
bool all_zero(const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Compares a table of texts with their lengths: each entry holds its bytes and then a NUL, and
// the slot after the last entry is untouched.
template <size_t kWidth>
void expect_texts(const std::vector<std::string>& expected, const char (*slots)[kWidth],
                  const uint16_t* lengths, int count, int capacity) {
  // Fatal, because the loop below indexes `slots` and `lengths` by the expected size. An ASSERT
  // returns from this helper alone, so the caller goes on to its next check.
  ASSERT_EQ(expected.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The value and its NUL must fit the slot before size + 1 bytes are read from it below. For an
    // 18-byte string that is 19 bytes.
    ASSERT_LE(expected[i].size() + 1, kWidth) << i;
    EXPECT_EQ(expected[i].size(), lengths[i]) << i;
    // Built with an explicit length, since values may contain NULs and a C string comparison would
    // stop at the first. The extra byte checks the terminator as well.
    EXPECT_EQ(expected[i] + '\0', std::string(slots[i], expected[i].size() + 1)) << i;
  }
  // With a full table, slots[count] would lie past the array, so the check of the next slot is
  // made only when there is one.
  if (count < capacity) {
    EXPECT_TRUE(all_zero(slots[count], kWidth));
    EXPECT_EQ(0, lengths[count]);
  }
}

// Compares every table, including those a case does not name, so a key that leaks into another
// table fails the case. Counts come before entries, because the loops index the store by the
// expected sizes.
void expect_settings(const testing::test_store& s, const want& w) {
  ASSERT_EQ(w.sections_.size(), s.skip_section_count);
  for (size_t i = 0; i < w.sections_.size(); ++i) {
    EXPECT_EQ(w.sections_[i], s.skip_sections[i]) << i;
  }
  ASSERT_EQ(w.ids_.size(), s.skip_id_count);
  for (size_t i = 0; i < w.ids_.size(); ++i) {
    // Guards the case itself: an expected id has to be written out with its padding, such as "ABC"
    // followed by five spaces.
    ASSERT_EQ(8u, w.ids_[i].size()) << i;
    // Nine bytes are compared: the eight of the id and the NUL behind them. An id may hold a NUL
    // of its own, hence the explicit length.
    EXPECT_EQ(w.ids_[i] + '\0', std::string(s.skip_ids[i], 9)) << i;
  }
  if (s.skip_id_count < kMaxSkipIds) {
    EXPECT_TRUE(all_zero(s.skip_ids[s.skip_id_count], 9));
  }
  EXPECT_EQ(w.rank_limit_, s.rank_limit);
  // The slot width is deduced from the array type, so the same helper serves both text tables
  // although their widths differ.
  expect_texts(w.youbun_, s.youbun_strings, s.youbun_lengths, s.youbun_string_count,
               kMaxYoubunStrings);
  expect_texts(w.inyou_, s.inyou_prefixes, s.inyou_lengths, s.inyou_count, kMaxInyouPrefixes);
}

// Reads `file` into a fresh store, so nothing carries over from one case or window size to the
// next. The reader is local and ends with the call, while the returned store lives on. A null
// `record` asks for no record.
std::unique_ptr<testing::test_store> read_file(char command, const std::string& file, size_t window,
                                       settings_record* record = nullptr) {
  auto store = std::make_unique<testing::test_store>();
  // The command has to be set before commanded(*store) is evaluated below. Letters other than 'b'
  // and 'y' select posts, so a mistyped letter in a case runs as 'n'.
  store->command = command == 'b'   ? run_command::bytes
                   : command == 'y' ? run_command::youbun
                                    : run_command::posts;
  input_reader reader;
  testing::open_bytes(reader, file, window);
  read_settings(*store, commanded(*store), reader, record);
  return store;
}

// Every case is read through the default window and through the smallest one, whose refills
// and moves back across window edges must not change the outcome, and also with a record, which
// must not change it either.
void run_cases(const std::vector<settings_case>& cases) {
  for (const settings_case& c : cases) {
    for (size_t window : {input_stream::kDefaultWindowSize, input_stream::kMinWindowSize}) {
      // Names the case and the window in a failure message, since the checks run in helpers whose
      // line numbers are the same for every case.
      SCOPED_TRACE(c.name + " (window " + std::to_string(window) + ")");
      auto store = read_file(c.command, c.file, window);
      expect_settings(*store, c.expected);
      // A new record for each run, so that places from an earlier case or window cannot pile up in
      // it.
      settings_record record;
      auto recorded = read_file(c.command, c.file, window, &record);
      expect_settings(*recorded, c.expected);
    }
  }
}

// `count` lines of `key` with the values value(0) .. value(count - 1).
template <typename F>
std::string key_lines(const std::string& key, int count, F value) {
  // Each line ends in CR LF, including the last, so further lines can be appended directly.
  std::string out;
  for (int i = 0; i < count; ++i) out += key + value(i) + "\r\n";
  return out;
}

// `prefix` and i as three digits.
std::string numbered(const char* prefix, int i) {
  // Meant for i from 0 to 999: 7 becomes "007" and 42 becomes "042". The fixed width lets callers
  // work out the length of the stored value, such as five bytes for "ID007".
  std::string s = prefix;
  if (i < 100) s += '0';
  if (i < 10) s += '0';
  s += std::to_string(i);
  return s;
}

// Numbers are read as an optional run of blanks, a sign and digits, ending at the first other
// byte; no digits give 0. Sections keep the low 8 bits (300 - 256 = 44), the rank limit the low 16
// bits as signed (40000 - 65536 = -25536). Sections add up, while a later rank limit replaces an
// earlier one. The literals with a NUL are split before the "5" because "\05" would be read as a
// single octal escape.
TEST(ReadSettings, NumberValues) {
  run_cases({
      {"section", 'n', "skip_sec=3\r\n", want().sections({3})},
      {"key in capitals", 'n', "SKIP_SEC=3\r\n", want().sections({3})},
      {"key in mixed case", 'n', "sKiP_SeC=3\r\n", want().sections({3})},
      {"section 300 wraps", 'n', "skip_sec=300\r\n", want().sections({44})},
      {"section -1", 'n', "skip_sec=-1\r\n", want().sections({255})},
      {"section 65536", 'n', "skip_sec=65536\r\n", want().sections({0})},
      {"blanks, tab and sign", 'n', "skip_sec= \t+12x\r\n", want().sections({12})},
      {"semicolon ends the number", 'n', "skip_sec=7;8\r\n", want().sections({7})},
      {"first of several numbers", 'n', "skip_sec=1 2 3\r\n", want().sections({1})},
      {"no digit", 'n', "skip_sec=abc\r\n", want().sections({0})},
      {"empty section", 'n', "skip_sec=\r\n", want().sections({0})},
      {"NUL ends the number", 'n',
       "skip_sec=4\0"
       "5\r\n"s,
       want().sections({4})},
      {"sections in file order", 'n', "skip_sec=9\r\nskip_sec=3\r\nskip_sec=9\r\n",
       want().sections({9, 3, 9})},
      {"rank limit", 'n', "rank_limit=25\r\n", want().rank_limit(25)},
      {"later rank limit holds", 'n', "rank_limit=5\r\nRANK_LIMIT=7\r\n", want().rank_limit(7)},
      {"empty rank limit", 'n', "rank_limit=\r\n", want().rank_limit(0)},
      {"rank limit 65546", 'n', "rank_limit=65546\r\n", want().rank_limit(10)},
      {"rank limit 40000", 'n', "rank_limit=40000\r\n", want().rank_limit(-25536)},
      {"rank limit -1", 'n', "rank_limit=-1\r\n", want().rank_limit(-1)},
      // Ten digits are taken: 9999999999 is 1410065407 in 32 bits, 58367 in 16.
      {"rank limit of ten nines", 'n', "rank_limit=9999999999\r\n", want().rank_limit(-7169)},
      {"NUL before the digits", 'n',
       "rank_limit=\0"
       "5\r\n"s,
       want().rank_limit(0)},
      {"number on the last line", 'n', "rank_limit=42", want().rank_limit(42)},
      {"all three number passes", 'n', "rank_limit=3\r\nskip_sec=8\r\n",
       want().sections({8}).rank_limit(3)},
  });
}

// A skip id takes up to ten bytes, room for eight and a CR LF, and keeps eight, padded with
// spaces. The scan resumes after the bytes taken: in "skip_id=skip_id=AB" the second key lies
// inside the ten and gives no entry, while a key or a semicolon that starts at the eleventh byte
// is seen again.
TEST(ReadSettings, SkipIds) {
  run_cases({
      {"short id padded", 'n', "skip_id=ABC\r\n", want().ids({"ABC     "})},
      {"eight bytes", 'n', "skip_id=ABCDEFGH\r\n", want().ids({"ABCDEFGH"})},
      {"nine bytes cut", 'n', "skip_id=ABCDEFGHI\r\n", want().ids({"ABCDEFGH"})},
      {"ten bytes cut", 'n', "skip_id=ABCDEFGHIJ\r\n", want().ids({"ABCDEFGH"})},
      {"key in capitals, value keeps its case", 'n', "SKIP_ID=AbC\r\n", want().ids({"AbC     "})},
      {"leading space kept", 'n', "skip_id= A\r\n", want().ids({" A      "})},
      {"empty id", 'n', "skip_id=\r\n", want().ids({"        "})},
      {"NUL inside", 'n', "skip_id=A\0B\r\n"s, want().ids({"A\0B     "s})},
      {"own key inside the value", 'n', "skip_id=skip_id=AB\r\n", want().ids({"skip_id="})},
      {"scan goes on after ten bytes", 'n', "skip_id=ABCDEFGHIJskip_id=XY\r\n",
       want().ids({"ABCDEFGH", "XY      "})},
      {"comment after ten bytes", 'n', "skip_id=ABCDEFGHIJ;skip_id=XY\r\nskip_id=Z\r\n",
       want().ids({"ABCDEFGH", "Z       "})},
      {"ids in file order", 'n', "skip_id=B\r\nskip_id=A\r\n",
       want().ids({"B       ", "A       "})},
  });
}

// A youbun value takes up to 20 bytes and keeps 18. In the case of a key across the 20th byte, 15
// letters and "youbu" are taken, the scan resumes at "n=XY" and finds no key. The cut counts bytes
// and not characters, so 17 'x' and a double-byte character leave its first byte alone at the end.
// A semicolon within the bytes taken is part of the value.
TEST(ReadSettings, YoubunStrings) {
  run_cases({
      {"double-byte string", 'y', "youbun=" + kYoubunChars + "\r\n", want().youbun({kYoubunChars})},
      {"space after the key kept", 'y', "youbun= " + kYoubunChars + "\r\n",
       want().youbun({" " + kYoubunChars})},
      {"key in capitals", 'y', "YOUBUN=ab\r\n", want().youbun({"ab"})},
      {"18 bytes whole", 'y', "youbun=ABCDEFGHIJKLMNOPQR\r\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR"})},
      {"19 bytes cut", 'y', "youbun=ABCDEFGHIJKLMNOPQRS\r\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR"})},
      {"25 bytes cut", 'y', "youbun=ABCDEFGHIJKLMNOPQRSTUVWXY\r\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR"})},
      {"key right after the 20th byte", 'y', "youbun=ABCDEFGHIJKLMNOPQRSTyoubun=XY\r\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR", "XY"})},
      {"key across the 20th byte", 'y', "youbun=ABCDEFGHIJKLMNOyoubun=XY\r\n",
       want().youbun({"ABCDEFGHIJKLMNOyou"})},
      {"comment after the 20th byte", 'y', "youbun=ABCDEFGHIJKLMNOPQRST;youbun=Q\r\nyoubun=Z\r\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR", "Z"})},
      {"semicolon inside kept", 'y', "youbun=ab;cd\r\n", want().youbun({"ab;cd"})},
      {"cut splits a double-byte character", 'y',
       "youbun=" + std::string(17, 'x') + kYoubunChars + "\r\n",
       want().youbun({std::string(17, 'x') + "\x97"})},
      {"lone CR kept", 'y', "youbun=AB\rCD\r\n", want().youbun({"AB\rCD"})},
      {"CR before the line end kept", 'y', "youbun=AB\r\r\n", want().youbun({"AB\r"})},
      // A lone LF ends the line read and is all that is dropped.
      {"lone LF ends the value", 'y', "youbun=ABC\nDEF\r\n", want().youbun({"ABC"})},
      {"NUL bytes inside", 'y', "youbun=\0\0X\r\n"s, want().youbun({"\0\0X"s})},
      {"a NUL alone", 'y', "youbun=\0\r\n"s, want().youbun({"\0"s})},
      {"empty string dropped", 'y', "youbun=\r\nyoubun=A\r\n", want().youbun({"A"})},
      {"strings in file order", 'y', "youbun=b\r\nyoubun=a\r\n", want().youbun({"b", "a"})},
  });
}

// Prefixes take ten bytes and keep eight, as skip ids do, but are not padded: their length is
// stored, so "> " and ">" stay different. An empty prefix must survive, because it has a meaning
// of its own to body_line_rules: it makes every line end a frame end.
TEST(ReadSettings, InyouPrefixes) {
  run_cases({
      {"prefix", 'b', "inyou=>\r\n", want().inyou({">"})},
      {"trailing space kept", 'b', "inyou=> \r\n", want().inyou({"> "})},
      {"double-byte prefix", 'y', "inyou=\x81\x84\r\n", want().inyou({"\x81\x84"})},
      {"key in capitals", 'b', "INYOU=|\r\n", want().inyou({"|"})},
      {"ten bytes cut", 'b', "inyou=ABCDEFGHIJ\r\n", want().inyou({"ABCDEFGH"})},
      {"empty prefix stored", 'b', "inyou=\r\ninyou=>\r\n", want().inyou({"", ">"})},
      {"NUL inside", 'b', "inyou=>\0\r\n"s, want().inyou({">\0"s})},
  });
}

// The same file under each command. Skip sections are read under all three, prefixes under 'b' and
// 'y', youbun strings under 'y' alone.
TEST(ReadSettings, PassesFollowTheCommand) {
  // The youbun and inyou lines come first, so commands that do not read them still have to scan
  // past them to reach skip_sec.
  const std::string file = "youbun=AB\r\ninyou=>\r\nskip_sec=1\r\n";
  run_cases({
      {"command n", 'n', file, want().sections({1})},
      {"command b", 'b', file, want().sections({1}).inyou({">"})},
      {"command y", 'y', file, want().sections({1}).youbun({"AB"}).inyou({">"})},
  });
}

// Each key has a pass of its own over the file, and a value is taken whole only in the pass of its
// own key. Hence "skip_id=rank_limit=3" gives both an id "rank_lim" and a rank limit of 3.
// Likewise the semicolon in "youbun=ab;skip_id=X" is a value byte to the youbun pass but starts a
// comment in the skip id pass.
TEST(ReadSettings, CommentsAndKeyPositions) {
  run_cases({
      {"commented rank limit", 'n', ";rank_limit=5\r\n", want()},
      {"key after a semicolon", 'n', "x ; rank_limit=5\r\n", want()},
      {"key right after a comment line", 'n', ";comment\r\nrank_limit=5\r\n", want().rank_limit(5)},
      {"lone CR does not end a comment", 'n', ";c\rrank_limit=5\r\n", want()},
      {"CR CR LF ends a comment", 'n', ";c\r\r\nrank_limit=5", want().rank_limit(5)},
      {"LF ends a comment", 'n', ";c\nrank_limit=5\n", want().rank_limit(5)},
      {"LF ends a comment in a CR LF file", 'n', ";c\nrank_limit=5\r\n;x\r\n",
       want().rank_limit(5)},
      {"comment to the end of the file", 'n', "rank_limit=5\n;rank_limit=6\r",
       want().rank_limit(5)},
      {"comment on the last line", 'n', "skip_sec=1\r\n;skip_sec=2", want().sections({1})},
      {"comments between keys", 'n', "skip_sec=1\r\n;skip_sec=2\r\nSKIP_SEC=3\r\n",
       want().sections({1, 3})},
      {"key after other text", 'n', "abc skip_sec=4\r\n", want().sections({4})},
      {"number value takes ten bytes", 'n', "rank_limit=5;rank_limit=6\r\n", want().rank_limit(5)},
      {"scan goes on after ten number bytes", 'n', "skip_sec=0000000001skip_sec=7\r\n",
       want().sections({1, 7})},
      {"skip id inside a youbun value, command n", 'n', "youbun=xskip_id=AB\r\n",
       want().ids({"AB      "})},
      {"skip id inside a youbun value, command y", 'y', "youbun=xskip_id=AB\r\n",
       want().ids({"AB      "}).youbun({"xskip_id=AB"})},
      {"rank limit inside a skip id", 'n', "skip_id=rank_limit=3\r\n",
       want().ids({"rank_lim"}).rank_limit(3)},
      {"section inside an unread inyou value", 'n', "inyou=skip_sec=9\r\n", want().sections({9})},
      {"semicolon in a youbun value comments out other keys", 'y', "youbun=ab;skip_id=X\r\n",
       want().youbun({"ab;skip_id=X"})},
      {"other names ignored",
       'y',
       "skip_section=5\r\nrank_limit =5\r\nyoubun:AB\r\nyoubun\r\n",
       {}},
  });
}

// A text value that runs into the end of the file loses its last two bytes as if they were a line
// end: "ABCD" gives "AB", and one or two bytes give an empty value. What then happens to the empty
// value depends on the key: a blank id, no youbun entry, an empty prefix. Numbers lose nothing, so
// "skip_sec=12" at the end is 12.
TEST(ReadSettings, ShortFilesAndValuesAtTheEnd) {
  run_cases({
      {"empty file", 'y', "", want()},
      {"shorter than any key", 'y', "skip_s", want()},
      {"key cut by the end", 'y', "rank_limit", want()},
      {"section, nothing after", 'n', "skip_sec=", want().sections({0})},
      {"section, one byte after", 'n', "skip_sec=7", want().sections({7})},
      {"section, two bytes after", 'n', "skip_sec=12", want().sections({12})},
      {"rank limit, nothing after", 'n', "rank_limit=", want().rank_limit(0)},
      {"rank limit, one byte after", 'n', "rank_limit=7", want().rank_limit(7)},
      {"skip id, nothing after", 'n', "skip_id=", want().ids({"        "})},
      {"skip id, one byte after", 'n', "skip_id=A", want().ids({"        "})},
      {"skip id, two bytes after", 'n', "skip_id=AB", want().ids({"        "})},
      {"skip id on the last line", 'n', "skip_id=ABCD", want().ids({"AB      "})},
      {"youbun, nothing after", 'y', "youbun=", want()},
      {"youbun, one byte after", 'y', "youbun=A", want()},
      {"youbun, two bytes after", 'y', "youbun=AB", want()},
      {"youbun on the last line", 'y', "youbun=ABCD", want().youbun({"AB"})},
      {"inyou, nothing after", 'b', "inyou=", want().inyou({""})},
      {"inyou, one byte after", 'b', "inyou=A", want().inyou({""})},
      {"inyou on the last line", 'b', "inyou=ABC", want().inyou({"A"})},
  });
}

// A file saved with LF line ends reads exactly as the same file with CR LF line ends.
TEST(ReadSettings, LfLineEndsReadAsCrLf) {
  // Kept without line ends, so that both files are built from the same text. The lengths sit on
  // either side of each limit, where one line-end byte instead of two could shift the cut.
  const std::vector<std::string> lines = {
      "; the example settings, saved on POSIX",
      "rank_limit=3",
      "skip_sec=7",
      "skip_id=ABC",
      "skip_id=ABCDEFGH",
      "skip_id=",
      "youbun=(^^)",
      "youbun=w",
      "youbun=" + kYoubunChars,
      "youbun=ABCDEFGHIJKLMNOPQ",    // 17 bytes
      "youbun=ABCDEFGHIJKLMNOPQR",   // 18 bytes, the longest kept whole
      "youbun=ABCDEFGHIJKLMNOPQRS",  // 19: cut to 18 either way
      "youbun=",
      "inyou=>",
      "inyou=\x81\x84",
      "inyou=ABCDEFG",   // 7 bytes
      "inyou=ABCDEFGH",  // 8 bytes
      "inyou=",
  };
  // The 18-byte and the 19-byte string both end up as the same 18 bytes and are both kept, as
  // tables do not drop repeats. The empty youbun line adds nothing, the empty id and the empty
  // prefix add one entry each.
  const want expected = want()
                            .rank_limit(3)
                            .sections({7})
                            .ids({"ABC     ", "ABCDEFGH", "        "})
                            .youbun({"(^^)", "w", kYoubunChars, "ABCDEFGHIJKLMNOPQ",
                                     "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"})
                            .inyou({">", "\x81\x84", "ABCDEFG", "ABCDEFGH", ""});
  std::string crlf_file, lf_file;
  for (const std::string& line : lines) {
    crlf_file += line + "\r\n";
    lf_file += line + "\n";
  }
  // Both files are held to one expected value, not merely to each other, so a mistake common to
  // both readings would still show.
  run_cases({{"CR LF", 'y', crlf_file, expected}, {"LF", 'y', lf_file, expected}});
}

// The LF rule leaves every other reading as it was.
TEST(ReadSettings, OtherLineEndsKeepTheirReading) {
  // Just one line end is dropped: CR LF as a pair, or a lone LF. So "AB\r\r\n" keeps its first CR.
  // With 19 bytes and an LF, the LF is the 20th byte taken; dropping it leaves 19, which are then
  // cut to 18. A last line without a line end still loses two bytes in an LF file: "ABCD" gives
  // "AB".
  run_cases({
      {"CR CR LF keeps a CR", 'y', "youbun=AB\r\r\n", want().youbun({"AB\r"})},
      {"CR CR LF keeps a CR, prefix", 'b', "inyou=>\r\r\n", want().inyou({">\r"})},
      {"LF CR LF", 'y', "youbun=AB\n\r\nyoubun=C\n", want().youbun({"AB", "C"})},
      {"lone CR is a value byte", 'y', "youbun=A\rB\n", want().youbun({"A\rB"})},
      {"one byte and LF", 'y', "youbun=A\n", want().youbun({"A"})},
      {"LF alone", 'y', "youbun=\nyoubun=B\n", want().youbun({"B"})},
      {"LF alone, prefix", 'b', "inyou=\n", want().inyou({""})},
      {"cut youbun, LF after the read", 'y', "youbun=ABCDEFGHIJKLMNOPQRST\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR"})},
      {"cut youbun, LF as the 20th byte", 'y', "youbun=ABCDEFGHIJKLMNOPQRS\n",
       want().youbun({"ABCDEFGHIJKLMNOPQR"})},
      {"cut skip id", 'n', "skip_id=ABCDEFGHIJ\n", want().ids({"ABCDEFGH"})},
      {"cut prefix", 'b', "inyou=ABCDEFGHIJ\n", want().inyou({"ABCDEFGH"})},
      {"cut prefix, LF as the 10th byte", 'b', "inyou=ABCDEFGHI\n", want().inyou({"ABCDEFGH"})},
      {"last line without a line end", 'y', "youbun=x\nyoubun=ABCD", want().youbun({"x", "AB"})},
      {"last line without a line end, id", 'n', "skip_id=A\nskip_id=ABCD",
       want().ids({"A       ", "AB      "})},
      {"numbers are unchanged", 'n', "rank_limit=12\nskip_sec=3\n",
       want().rank_limit(12).sections({3})},
      {"CR LF and LF mixed", 'y', "youbun=ab\r\nyoubun=cd\nyoubun=ef\r\n",
       want().youbun({"ab", "cd", "ef"})},
  });
}

TEST(ReadSettings, FullTablesEndTheirPass) {
  // Value makers for key_lines, used again below to build the expected tables, so that file and
  // expectation cannot drift apart.
  auto id = [](int i) { return numbered("ID", i); };
  auto number = [](int i) { return std::to_string(i); };
  auto youbun = [](int i) { return numbered("y", i); };
  auto inyou = [](int i) { return numbered(">", i); };
  std::vector<std::string> ids;
  std::vector<int> sections;
  std::vector<std::string> youbuns;
  // 256 is the capacity of the id, section and youbun tables. The files hold 300 lines, so the
  // expected tables are the first 256 and the later lines must neither be added nor overwrite an
  // entry.
  for (int i = 0; i < 256; ++i) {
    // "ID" and three digits make five bytes, so three spaces fill the id to eight.
    ids.push_back(id(i) + "   ");
    sections.push_back(i);
    youbuns.push_back(youbun(i));
  }
  std::vector<std::string> inyous;
  // The prefix table holds 128 entries, half as many as the others.
  for (int i = 0; i < 128; ++i) inyous.push_back(inyou(i));
  std::vector<std::string> some_empty = youbuns;
  // The file gives 255 strings, two empty ones that take no entry, then "last", which fills entry
  // 256. The "more" after it finds the table full.
  some_empty.back() = "last";

  // The keys placed after a full table show that filling it ends that pass alone: a rank limit
  // behind 300 ids is still read, and so are youbun and inyou lines behind 256 ids.
  run_cases({
      {"300 skip ids", 'n', key_lines("skip_id=", 300, id) + "rank_limit=3\r\n",
       want().ids(ids).rank_limit(3)},
      {"300 sections", 'n', key_lines("skip_sec=", 300, number), want().sections(sections)},
      {"300 youbun strings", 'y', key_lines("youbun=", 300, youbun), want().youbun(youbuns)},
      {"130 inyou prefixes", 'b', key_lines("inyou=", 130, inyou), want().inyou(inyous)},
      {"empty youbun strings take no entry", 'y',
       key_lines("youbun=", 255, youbun) + "youbun=\r\nyoubun=\r\nyoubun=last\r\nyoubun=more\r\n",
       want().youbun(some_empty)},
      {"empty inyou prefixes take entries", 'b', key_lines("inyou=", 130, [](int) { return ""; }),
       want().inyou(std::vector<std::string>(128, ""))},
      {"other passes go on after a full table", 'y',
       key_lines("skip_id=", 256, id) + "skip_id=late\r\nyoubun=late\r\ninyou=late\r\n",
       want().ids(ids).youbun({"late"}).inyou({"late"})},
  });
}

// Files far larger than a window: the scan must cross every window edge, back and forth.
TEST(ReadSettings, LargeFiles) {
  // Each piece differs from the key in its last byte alone, a space in place of '=', so the scan
  // has to compare nearly the whole key 50000 times, at shifting positions relative to the window
  // edges.
  std::string near_misses;
  for (int i = 0; i < 50000; ++i) near_misses += "skip_sec ";
  // The comment contains whole keys and many lone CRs, none of which may end it; the CR LF at its
  // very end does. Were it to end early, a section 5 would appear in the table, which the case
  // expects to be empty.
  std::string long_comment = ";";
  for (int i = 0; i < 20000; ++i) long_comment += "skip_sec=5 rank_limit=2 \r";
  long_comment += std::string(100000, '\r') + "\r\n";
  run_cases({
      {"key after many near misses", 'n', near_misses + "SKIP_SEC=9\r\n", want().sections({9})},
      {"long comment line", 'n', long_comment + "rank_limit=4\r\n", want().rank_limit(4)},
  });
}

// Hostile files: key pieces, comments, line-end pieces, NULs and high bytes in any order. Every
// table stays within its capacity and every entry within its slot, NUL-terminated.
TEST(ReadSettings, HostileBytesStayWithinTheTables) {
  // The s suffix on "\0" makes it a string of one byte; as a plain literal it would be empty.
  // "skip_" is the common start of two keys, which gives false starts.
  const std::vector<std::string> pieces = {
      "skip_sec=", "SKIP_ID=", "rank_limit=", "youbun=", "InYou=", ";",     "\r", "\n",
      "\r\n",      "\0"s,      "\x81",        "\xff",    "-",      "99999", "x",  "skip_"};
  // A fixed seed gives the same 40 files on every run, so a failure named by its file number can
  // be repeated.
  uint32_t seed = 12345;
  for (int file = 0; file < 40; ++file) {
    std::string bytes;
    for (int i = 0; i < 6000; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The high half of the seed is used because the low bits of such a generator repeat quickly:
      // with 16 pieces, seed % 16 would cycle after at most 16 steps.
      bytes += pieces[(seed >> 16) % pieces.size()];
    }
    for (size_t window : {input_stream::kDefaultWindowSize, input_stream::kMinWindowSize}) {
      SCOPED_TRACE("file " + std::to_string(file) + " window " + std::to_string(window));
      // Command 'y' runs the passes of all the keys, so every table is exposed to the bytes.
      auto store = read_file('y', bytes, window);
      const testing::test_store& s = *store;
      // Fatal, since the loops below index the tables by these counts.
      ASSERT_LE(s.skip_section_count, kMaxSkipSections);
      ASSERT_LE(s.skip_id_count, kMaxSkipIds);
      ASSERT_LE(s.youbun_string_count, kMaxYoubunStrings);
      ASSERT_LE(s.inyou_count, kMaxInyouPrefixes);
      for (int i = 0; i < s.skip_id_count; ++i) EXPECT_EQ('\0', s.skip_ids[i][kIdLength]);
      for (int i = 0; i < s.youbun_string_count; ++i) {
        // At least 1, because empty youbun strings are dropped. The prefixes below have no such
        // lower bound, as an empty one is a valid entry.
        ASSERT_GE(s.youbun_lengths[i], 1);
        // Has to hold before the length is used as an index into the slot on the next lines.
        ASSERT_LE(s.youbun_lengths[i], kMaxYoubunLength);
        EXPECT_EQ('\0', s.youbun_strings[i][s.youbun_lengths[i]]);
      }
      for (int i = 0; i < s.inyou_count; ++i) {
        ASSERT_LE(s.inyou_lengths[i], kMaxInyouLength);
        EXPECT_EQ('\0', s.inyou_prefixes[i][s.inyou_lengths[i]]);
      }
    }
  }
}

// A read error is not the end of the file: wherever it is met (the first byte, the middle, the
// read that would meet the end), through small windows and the default ones, the outcome says
// so; a file read to its end is complete.
TEST(ReadSettings, AReadErrorIsNotTheEndOfTheFile) {
  // A key at the front, comment lines past 3000 bytes, then the other keys. The file spans several
  // 512-byte windows, and the values checked at the end can only come from its last lines.
  std::string file = "skip_sec=3\r\n";
  while (file.size() < 3000) file += "; a comment line\r\n";
  file += "rank_limit=5\r\nyoubun=ab\r\ninyou=>\r\n";
  for (size_t window : {size_t{512}, input_stream::kDefaultWindowSize}) {
    // With fail_at equal to the file size every byte is delivered and the next read fails, which
    // is the case most easily mistaken for a normal end.
    for (uint64_t fail_at : {uint64_t{0}, uint64_t{file.size() / 2}, uint64_t{file.size()}}) {
      SCOPED_TRACE(::testing::Message() << "window " << window << ", fail at " << fail_at);
      testing::test_store store;
      store.command = run_command::youbun;
      input_reader reader;
      testing::open_failing_bytes(reader, file, fail_at, window);
      // The outcome alone is checked; what the tables hold after a failed read is left open here.
      EXPECT_EQ(read_outcome::read_error, read_settings(store, commanded(store), reader));
    }
    testing::test_store store;
    store.command = run_command::youbun;
    input_reader reader;
    // One past the size lies beyond the read that meets the end, so the failure is not reached and
    // the same helper gives a complete read.
    testing::open_failing_bytes(reader, file, file.size() + 1, window);
    EXPECT_EQ(read_outcome::complete, read_settings(store, commanded(store), reader));
    // Not the default of 10, so the rank limit near the end of the file was really read.
    EXPECT_EQ(5, store.rank_limit);
    EXPECT_EQ(1, store.inyou_count);
  }
}

// The record: each key where it stood, as typed, the bytes taken after it and how the value
// was kept, in the order the passes met them; and after a full table the first key not read.
TEST(ReadSettings, TheRecordSaysWhereEachKeyStoodAndHowItsValueWasTaken) {
  // Offsets are bytes from the start of the file: "; a" and its CR LF are 5 bytes, so SKIP_ID
  // stands at 5; its line is 8 + 9 + 2 = 19 bytes, so rank_limit stands at 24. In the line that
  // starts with "x ", at 57, the key stands at 59. Editing the file text shifts the offsets behind
  // it.
  const std::string file =
      "; a\r\nSKIP_ID=PZA000001\r\nrank_limit=99999999999\r\nyoubun=\r\nx youbun=(^^) \n"
      "skip_sec=-1\r\ninyou=>";
  settings_record record;
  auto store = read_file('y', file, input_stream::kDefaultWindowSize, &record);
  // Listed in the order of the passes, not of the file: skip_sec stands at 72 but comes first, and
  // within one key the places follow the file.
  struct expected_place {
    settings_key_kind kind;
    uint64_t offset;
    std::string key, taken;
    // True when the take reached its limit: ten bytes for the id "PZA000001" with its CR, and for
    // ten of the eleven nines.
    bool full_take;
    // The byte that follows a full take, here the LF after the CR or the eleventh nine. The -1 of
    // the other rows is a filler that is not compared.
    int after_take;
    std::string stored;
    // Set when the value was longer than its slot: "PZA000001" loses its last digit. It stays
    // false for the ">" at the end of the file, which is lost as line-end bytes are, and for the
    // rank limit.
    bool cut;
    int32_t number;
  } expected[] = {
      {settings_key_kind::skip_sec, 72, "skip_sec=", "-1\r\n", false, -1, "", false, 255},
      {settings_key_kind::skip_id, 5, "SKIP_ID=", "PZA000001\r", true, '\n', "PZA00000", true, 0},
      {settings_key_kind::rank_limit, 24, "rank_limit=", "9999999999", true, '9', "", false, -7169},
      {settings_key_kind::youbun, 48, "youbun=", "\r\n", false, -1, "", false, 0},
      {settings_key_kind::youbun, 59, "youbun=", "(^^) \n", false, -1, "(^^) ", false, 0},
      {settings_key_kind::inyou, 85, "inyou=", ">", false, -1, "", false, 0},
  };
  // Fatal, because the loop indexes `places` by the expected count. The empty youbun value has a
  // place too, although it takes no table entry.
  ASSERT_EQ(std::size(expected), record.places.size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const key_place& p = record.places[i];
    const expected_place& e = expected[i];
    EXPECT_EQ(e.kind, p.kind);
    EXPECT_EQ(e.offset, p.offset);
    EXPECT_EQ(e.key, p.key);
    EXPECT_EQ(e.taken, p.taken);
    EXPECT_EQ(e.full_take, p.full_take);
    if (e.full_take) {
      EXPECT_EQ(e.after_take, p.after_take);
    }
    EXPECT_EQ(e.stored, p.stored);
    EXPECT_EQ(e.cut, p.cut);
    // For text keys the number has no meaning, so the 0 in those rows is not compared.
    if (is_number_key(e.kind)) {
      EXPECT_EQ(e.number, p.number);
    }
  }
  EXPECT_TRUE(record.unread.empty());
  // The record and the tables come from the same run, so this ties what the places report to what
  // was stored.
  expect_settings(
      *store,
      want().sections({255}).ids({"PZA00000"}).rank_limit(-7169).youbun({"(^^) "}).inyou({""}));

  // 130 inyou lines: the 129th is the first one not read.
  std::string prefixes = key_lines("inyou=", 130, [](int i) { return std::to_string(i); });
  // A second record, for a run that fills a table. The store that read_file returns is dropped, as
  // the record is all that is checked.
  settings_record full;
  read_file('b', "\r\n" + prefixes, input_stream::kMinWindowSize, &full);
  // One entry although two lines were left over: the pass stops at the first key it has no room
  // for.
  ASSERT_EQ(1u, full.unread.size());
  EXPECT_EQ(settings_key_kind::inyou, full.unread[0].kind);
  // Values count from 0, so 128 is the 129th line. The 2 accounts for the CR LF put in front of
  // the lines, which shifts each offset in the file.
  EXPECT_EQ(2 + prefixes.find("inyou=128\r\n"), full.unread[0].offset);
  EXPECT_EQ("inyou=", full.unread[0].key);
  EXPECT_EQ(128u, full.places.size());
}

}  // namespace
}  // namespace zepra
