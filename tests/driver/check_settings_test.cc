// zepra --check on the memory file system: the notes on the usual mistakes in zepra.dat, in each
// form a file is saved in; files without a mistake; the command letter; the failures.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/run.h"
#include "report/settings_echo.h"
#include "settings/read_settings.h"
#include "support/format_text.h"
#include "support/reader_bytes.h"
#include "support/text_forms.h"
#include "text/texts.h"
#include "platform/memory_file_system.h"

namespace zepra {
namespace {

using testing::format_text;
using testing::text_variant;
using sv = std::string_view;

// The first line of every file, Japanese text in a comment, so that the file's UTF-8 form is
// read as UTF-8.
const std::string kHead = "; \x83\x76\x83\x89\x83\x55\x82\xCC\x90\xDD\x92\xE8\r\n";  // プラザの設定

struct check_run {
  memory_file_system files;
  string_sink out, err, console;
  std::unique_ptr<run_state> store = std::make_unique<run_state>();

  int run(std::vector<sv> args) {
    run_io io{out, err, console, files};
    return zepra::run(args, "/prog/zepra", *store, io);
  }
};

// The settings echo of a run of `command` on the Shift-JIS CR LF file `sjis`.
std::string echo_of(const std::string& sjis, run_command command) {
  tally_settings settings;
  input_reader reader;
  testing::open_bytes(reader, sjis);
  read_settings(settings, mode_of(command), reader);
  std::string echo;
  append_settings_echo(settings, tallied_mode(mode_of(command), settings), echo);
  return echo;
}

struct note_case {
  std::string name;
  std::string file;  // Shift-JIS, CR LF
  std::vector<std::string> notes;
};

std::string lines(std::initializer_list<std::string> each) {
  std::string out = kHead;
  for (const std::string& line : each) out += line + "\r\n";
  return out;
}

// Each file read by --check (command y) in every form it may be saved in gives the settings echo
// of its Shift-JIS CR LF form, then exactly these notes, and exit status 1.
TEST(CheckSettings, EachUsualMistakeGetsItsNoteWithItsLineInEveryForm) {
  const std::string kIroha = "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9";  // あいうえおか
  const std::string kKiku = "\x82\xAB\x82\xAD\x82\xAF\x82\xB1\x82\xB3\x82\xB5";  // きくけこさし
  std::string full_table = kHead;
  for (int i = 0; i < 256; ++i) full_table += "skip_sec=" + std::to_string(i % 200) + "\r\n";
  full_table += "skip_sec=9\r\nskip_sec=10\r\n";
  const note_case cases[] = {
      {"spaces around =",
       lines({"rank_limit=10", "skip_id = PZA00000"}),
       {format_text(texts::kNoteNotAKey, {uint64_t{3}, sv("skip_id = PZA00000")})}},
      {"space before =, comment after",
       lines({"rank_limit =5 ; five", "skip_sec=9"}),
       {format_text(texts::kNoteNotAKey, {uint64_t{2}, sv("rank_limit =5")})}},
      {"misspelt keys",
       lines({"ranklimit=5", "skp_sec=9", "skip_sec=9"}),
       {format_text(texts::kNoteNotAKey, {uint64_t{2}, sv("ranklimit=5")}),
        format_text(texts::kNoteNotAKey, {uint64_t{3}, sv("skp_sec=9")})}},
      {"rank limit of no digit",
       lines({"skip_sec=9", "rank_limit=abc"}),
       {format_text(texts::kNoteNoRanks, {uint64_t{3}, sv("rank_limit=abc")})}},
      {"rank limit 0",
       lines({"rank_limit=0"}),
       {format_text(texts::kNoteNoRanks, {uint64_t{2}, sv("rank_limit=0")})}},
      {"rank limit of eleven digits",
       lines({"rank_limit=99999999999"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("rank_limit=9999999999"), -7169})}},
      {"rank limit past 16 signed bits",
       lines({"RANK_LIMIT=40000"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("RANK_LIMIT=40000"), -25536})}},
      {"negative rank limit",
       lines({"rank_limit=-1"}),
       {format_text(texts::kNoteEveryRank, {uint64_t{2}, sv("rank_limit=-1")})}},
      {"only the last rank limit counts",
       lines({"rank_limit=0", "rank_limit=abc", "rank_limit=5"}),
       {}},
      {"section 999",
       lines({"skip_sec=999"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("skip_sec=999"), 231})}},
      {"section -1",
       lines({"skip_sec=-1"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("skip_sec=-1"), 255})}},
      {"section of no digit",
       lines({"skip_sec=nine"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("skip_sec=nine"), 0})}},
      {"section digits past the bytes taken",
       lines({"skip_sec=0000000000009"}),
       {format_text(texts::kNoteNumberRead, {uint64_t{2}, sv("skip_sec=0000000000"), 0})}},
      {"a 24-byte youbun string",
       lines({"youbun=" + kIroha + kKiku}),
       {format_text(texts::kNoteCut,
                    {uint64_t{2}, sv("youbun="), uint64_t{18}, sv(kIroha + kKiku.substr(0, 6))})}},
      {"a 9-byte skip id",
       lines({"youbun=(^^)", "Skip_Id=PZA000001"}),
       {format_text(texts::kNoteCut, {uint64_t{3}, sv("Skip_Id="), uint64_t{8}, sv("PZA00000")})}},
      {"a comment after a youbun string",
       lines({"youbun=(^^) ; smile"}),
       {format_text(texts::kNoteCommentInValue, {uint64_t{2}, sv("youbun="), sv("(^^) ; smile")})}},
      {"a comment after a tab",
       lines({"inyou=>\t;quote"}),
       {format_text(texts::kNoteCommentInValue, {uint64_t{2}, sv("inyou="), sv(">\t;quote")})}},
      {"a trailing space",
       lines({"youbun=(^^) "}),
       {format_text(texts::kNoteBlankAtEdge, {uint64_t{2}, sv("youbun="), sv("(^^) ")})}},
      {"a leading space",
       lines({"skip_id= PZA0000"}),
       {format_text(texts::kNoteBlankAtEdge, {uint64_t{2}, sv("skip_id="), sv(" PZA0000")})}},
      {"an empty youbun string",
       lines({"youbun=(^^)", "youbun="}),
       {format_text(texts::kNoteEmptyYoubun, {uint64_t{3}, sv("youbun=")})}},
      {"an empty inyou prefix",
       lines({"inyou=>", "inyou="}),
       {format_text(texts::kNoteEmptyInyou, {uint64_t{3}, sv("inyou=")})}},
      {"a key on the last line without a line end",
       kHead + "youbun=(^^)\r\nskip_id=PZA00000",
       {format_text(texts::kNoteLastLine, {uint64_t{3}, sv("skip_id="), sv("PZA000")})}},
      {"a full table",
       full_table,
       {format_text(texts::kNoteTableFull,
                    {uint64_t{258}, sv("skip_sec="), uint64_t{256}, sv("skip_sec=")})}},
      {"several mistakes, in line order",
       lines({"youbun=(^^) ", "rank_limit = 5", "skip_sec=300"}),
       {format_text(texts::kNoteBlankAtEdge, {uint64_t{2}, sv("youbun="), sv("(^^) ")}),
        format_text(texts::kNoteNotAKey, {uint64_t{3}, sv("rank_limit = 5")}),
        format_text(texts::kNoteNumberRead, {uint64_t{4}, sv("skip_sec=300"), 44})}},
  };
  for (const note_case& c : cases) {
    std::string notes;
    for (const std::string& note : c.notes) notes += note;
    for (text_variant form : {text_variant::sjis_crlf, text_variant::utf8, text_variant::utf8_bom,
                              text_variant::lf, text_variant::utf8_lf}) {
      SCOPED_TRACE(c.name + " (" + testing::variant_name(form) + ")");
      check_run r;
      r.files.files["/prog/zepra.dat"] = testing::saved_as(c.file, form);
      auto before = r.files.files;
      EXPECT_EQ(c.notes.empty() ? 0 : 1, r.run({"--check"}));
      EXPECT_EQ(echo_of(c.file, run_command::youbun) + notes, r.out.bytes);
      EXPECT_EQ("", r.err.bytes);
      EXPECT_EQ("", r.console.bytes);
      EXPECT_EQ(before, r.files.files);
      EXPECT_TRUE(r.files.temporaries.empty());
    }
  }
}

// What a run of the command does not read gives no note: command n reads no youbun= and no
// inyou= line, command b no youbun= line. The letter is decoded as a run decodes it.
TEST(CheckSettings, TheCommandDecidesWhichKeysAreReadAndNoted) {
  const std::string file = lines({"skip_sec=9", "youbun=(^^) ; smile", "inyou="});
  const std::string youbun_note =
      format_text(texts::kNoteCommentInValue, {uint64_t{3}, sv("youbun="), sv("(^^) ; smile")});
  const std::string inyou_note = format_text(texts::kNoteEmptyInyou, {uint64_t{4}, sv("inyou=")});
  struct {
    std::vector<sv> args;
    run_command command;
    std::string notes;
  } cases[] = {
      {{"--check"}, run_command::youbun, youbun_note + inyou_note},
      {{"--check", "y"}, run_command::youbun, youbun_note + inyou_note},
      {{"--check", "Y", "ignored"}, run_command::youbun, youbun_note + inyou_note},
      {{"--check", "b"}, run_command::bytes, inyou_note},
      {{"--check", "bytes"}, run_command::bytes, inyou_note},
      {{"--check", "n"}, run_command::posts, ""},
      {{"--check", "N"}, run_command::posts, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args.back()));
    check_run r;
    r.files.files["/prog/zepra.dat"] = file;
    EXPECT_EQ(c.notes.empty() ? 0 : 1, r.run(c.args));
    EXPECT_EQ(echo_of(file, c.command) + c.notes, r.out.bytes);
  }
}

TEST(CheckSettings, AnotherCommandLetterIsABadCommand) {
  for (sv letter : {"x", "", "-n", "--help"}) {
    check_run r;
    r.files.files["/prog/zepra.dat"] = "rank_limit=5\r\n";
    EXPECT_EQ(1, r.run({"--check", letter})) << letter;
    EXPECT_EQ(format_text(texts::kBadCommand) + format_text(texts::kUsage), r.out.bytes);
    EXPECT_EQ("", r.err.bytes);
  }
}

// Files without a mistake: the echo alone and exit status 0. "(^_^;)" is a face, not a comment.
TEST(CheckSettings, AFileWithoutMistakesGivesTheEchoAlone) {
  const std::string files[] = {
      "",
      lines({}),
      lines({"skip_sec=9", "skip_id=PZA00000", "rank_limit=10", "youbun=(^_^;)", "inyou=>"}),
      lines({"SKIP_SEC=255", "skip_sec=0", "rank_limit=+32767", "rank_limit= 5", "youbun=a=b"}),
      "rank_limit=5",  // a number on the last line keeps its digits
  };
  for (const std::string& file : files) {
    check_run r;
    r.files.files["/prog/zepra.dat"] = file;
    EXPECT_EQ(0, r.run({"--check"})) << file;
    EXPECT_EQ(echo_of(file, run_command::youbun), r.out.bytes) << file;
  }
}

// A character of a UTF-8 zepra.dat that Shift-JIS lacks is read as 〓 and said on standard
// error, as a run says it.
TEST(CheckSettings, CharactersReadAsGetaAreSaidAsARunSaysThem) {
  check_run r;
  r.files.files["/prog/zepra.dat"] = "youbun=\xF0\x9F\x98\x80\r\n";  // an emoji
  EXPECT_EQ(0, r.run({"--check"}));
  EXPECT_EQ(echo_of("youbun=\x81\xAC\r\n", run_command::youbun), r.out.bytes);
  EXPECT_EQ(format_text(texts::kReplacedCharacters, {sv("/prog/zepra.dat"), uint64_t{1}}),
            r.err.bytes);
}

TEST(CheckSettings, AMissingOrUnreadableSettingsFileEndsWith255) {
  check_run missing;
  EXPECT_EQ(255, missing.run({"--check"}));
  EXPECT_EQ(format_text(texts::kSettingsMissing, {sv("/prog/zepra.dat")}), missing.out.bytes);
  EXPECT_EQ("", missing.err.bytes);

  // A read error at the start, and one at the last byte, which the notes would otherwise miss.
  const std::string file = lines({"skip_sec=9", "rank_limit = 5"});
  for (uint64_t fail_at : {uint64_t{3}, uint64_t{file.size() - 1}}) {
    check_run failing;
    failing.files.files["/prog/zepra.dat"] = file;
    failing.files.read_errors["/prog/zepra.dat"] = fail_at;
    EXPECT_EQ(255, failing.run({"--check"})) << fail_at;
    EXPECT_EQ("", failing.out.bytes);
    EXPECT_EQ(format_text(texts::kCannotRead, {sv("/prog/zepra.dat")}), failing.err.bytes);
  }
}

}  // namespace
}  // namespace zepra
