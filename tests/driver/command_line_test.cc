// The command letter, the period dates and the rank paths.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <optional>

#include "store/tally_mode.h"

namespace zepra {
namespace {

TEST(DecodeCommand, OnlyTheFirstCharacterCounts) {
  const tally_mode* posts = &mode_of(run_command::posts);
  const tally_mode* youbun = &mode_of(run_command::youbun);
  const tally_mode* bytes = &mode_of(run_command::bytes);
  struct {
    const char* command;
    const tally_mode* expected;  // nullptr: no command
  } cases[] = {
      {"n", posts}, {"N", posts},        {"y", youbun},  {"Y", youbun}, {"bytes", bytes},
      {"B", bytes}, {"nonsense", posts}, {"x", nullptr}, {"", nullptr}, {" n", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, decode_command(c.command)) << c.command;
  }
}

TEST(DecodeDate, ReadsCharactersByPosition) {
  struct {
    const char* argument;
    int year;
    uint32_t date;
    const char* month;
    const char* day;
  } cases[] = {
      {"97/03/26", 1997, 19970326, "03", "26"},
      {"97-03-26", 1997, 19970326, "03", "26"},  // separators are never examined
      {"79/12/31", 2079, 20791231, "12", "31"},
      {"80/01/01", 1980, 19800101, "01", "01"},
      {"00/01/01", 2000, 20000101, "01", "01"},
      {"03/01/15", 2003, 20030115, "01", "15"},
      // One-digit month: the joined text is 9,7,3,/,6 and the end: 973.
      {"97/3/26", 1997, 20000973, "3/", "6"},
      {"97/03", 1997, 20009703, "03", ""},
      {"9", 2009, 20000009, "", ""},
      {"", 2000, 20000000, "", ""},
      {"ab/cd/ef", 2000, 20000000, "cd", "ef"},
      // A sign is taken; negative values compare unsigned, so they count as 80 or above.
      {"-5/01/01", 1895, 19000000u - 50101u, "01", "01"},  // joined "-50101"
      {" 7/01/01", 2007, 20070101, "01", "01"},
      {"97/03/26/extra", 1997, 19970326, "03", "26"},
  };
  for (const auto& c : cases) {
    decoded_date d = decode_date(c.argument);
    EXPECT_EQ(c.year, d.year) << c.argument;
    EXPECT_EQ(c.date, d.date) << c.argument;
    EXPECT_STREQ(c.month, d.month) << c.argument;
    EXPECT_STREQ(c.day, d.day) << c.argument;
  }
}

TEST(DateForm, EightBytesDigitsAndTwoSeparators) {
  using namespace std::string_view_literals;
  struct {
    std::string_view argument;
    bool ok;
  } cases[] = {
      {"97/04/06", true},
      {"97-04-06", true},
      {"97.04.06", true},
      {"97 04 06", true},
      {"97\xFF"
       "04\x81"
       "06",
       true},  // any non-digit byte separates
      // The month is 01 to 12, the day 01 to 31, whatever the month.
      {"97/01/01", true},
      {"97/12/31", true},
      {"97/02/30", true},
      {"97/02/31", true},
      {"00/10/10", true},
      {"97/13/01", false},
      {"97/00/10", false},
      {"97/04/00", false},
      {"97/04/32", false},
      {"97/00/00", false},
      {"97/99/99", false},
      {"97/20/01", false},
      {"97/01/40", false},
      {"97/4/6", false},  // short
      {"97/4/15", false},
      {"97/04/6", false},
      {"97/04/066", false},  // long
      {"97/04/06x", false},  // trailing text
      {"1997/04/06", false},
      {"970406", false},    // six digits
      {"97104106", false},  // a digit as separator
      {"97/04106", false},
      {"9a/04/06", false},
      {"97/0a/06", false},
      {"97/04/0 ", false},
      {" 7/04/06", false},
      {"+7/04/06", false},
      {"\x82\x58\x82\x56/\x82\x4F\x82\x53/\x82\x4F\x82\x55", false},  // full-width digits
      {"\x82\x58\x82\x56\x82", false},
      {"97/04/0\0"sv, false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ok, date_form_ok(c.argument)) << c.argument;
}

TEST(RankPaths, NextRankBaseRemovesShortExtensions) {
  struct {
    const char* dir;
    const char* file_name;
    const char* base;
  } cases[] = {
      {"/p/", "pzn0405.log", "/p/pzn0405"},
      {"/p/", "PZN0405.LOG", "/p/PZN0405"},
      {"/p/", "log.text", "/p/log"},         // four characters after the dot
      {"/p/", "log.texts", "/p/log.texts"},  // five: kept
      {"/p/", "a.b.c", "/p/a.b"},            // the last dot within the last five bytes
      {"/p/", "noext", "/p/noext"},
      {"/p.d/", "x", "/p.d/x"},  // a separator ends the search
      {"/a/", "b.c/x", "/a/x"},  // a folder part is left out
      {"/p/", "d.x/log", "/p/log"},
      {"/p/", "", "/p/"},  // nothing but the directory
      {"", "x", "x"},
      {"", ".log", ""},
      {"/a.b/", "", "/a.b/"},      // the separator is met before the dot
      {"C:\\", "log", "C:\\log"},  // backslash and colon are ordinary bytes here
      {"/p/", "dir\\a.log", "/p/dir\\a"},
      // A name with folders, relative or absolute: its file name alone after the program's
      // folder.
      {"/p/", "logs/pzn0405.log", "/p/pzn0405"},
      {"/p/", "../dl/deep/pz0405.log", "/p/pz0405"},
      {"/p/", "../../logs/plaza.log", "/p/plaza"},
      {"/p/", "./pz.log", "/p/pz"},
      {"/p/", "a//b.log", "/p/b"},
      {"/p/", "logs/", "/p/"},
      {"/p/", "/srv/logs/pzn0405.log", "/p/pzn0405"},
      {"/p/", "/dev/stdin", "/p/stdin"},
      {"/p/", "/", "/p/"},
      {"/p/", "/a.b/", "/p/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.base, next_rank_base(c.dir, c.file_name)) << c.dir << c.file_name;
  }
}

TEST(RankPaths, BothTakeTheExtensionOfTheTalliedRow) {
  struct {
    run_command command;
    int youbun_strings;
    std::optional<std::string_view> rank_file_name;
    std::string prev;
    std::string next;
  } cases[] = {
      {run_command::posts, 0, std::nullopt, "/p/.rkn", "/p/pzn0405.rkn"},
      {run_command::bytes, 0, "Plazoni", "/p/plazoni.rkb", "/p/pzn0405.rkb"},
      {run_command::bytes, 1, "plazoni", "/p/plazoni.rky", "/p/pzn0405.rky"},
      {run_command::posts, 1, std::nullopt, "/p/.rky", "/p/pzn0405.rky"},
  };
  for (const auto& c : cases) {
    tally_settings settings;
    settings.youbun_string_count = static_cast<uint16_t>(c.youbun_strings);
    std::string_view extension = tallied_mode(mode_of(c.command), settings).rank_extension;
    rank_paths paths = make_rank_paths("/p/", "logs/PZN0405.log", c.rank_file_name, extension);
    EXPECT_EQ(c.prev, paths.prev_rank_path);
    EXPECT_EQ(c.rank_file_name.has_value(), paths.prev_rank_named);
    EXPECT_EQ(c.next, paths.next_rank_path);
  }
}

TEST(RankPaths, OnlyTheFileNamePartIsLowerCased) {
  EXPECT_EQ("/home/Ann/Zepra/Logs/pzn0405.rkn",
            finish_rank_path("/home/Ann/Zepra/Logs/PZN0405", ".rkn"));
  EXPECT_EQ("/P/plazoni.rkn.rkn", finish_rank_path("/P/PlaZoni.RKN", ".rkn"));
  EXPECT_EQ("/P/.rky", finish_rank_path("/P/", ".rky"));
  EXPECT_EQ(".rkb", finish_rank_path("", ".rkb"));
  // Bytes of a double-byte character in the A-Z range are lowered too (0x83 0x41 -> 0x83 0x61).
  EXPECT_EQ("/D/\x83\x61.rkn", finish_rank_path("/D/\x83\x41", ".rkn"));
}

}  // namespace
}  // namespace zepra
