// End-to-end: logs and settings saved as UTF-8 (with or without the BOM), with LF line ends, or
// both, give every byte the Shift-JIS CR LF run gives; characters that Shift-JIS lacks are read
// as 〓 and said on standard error.
#include "support/text_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cp932_text.h"
#include "support/format_text.h"
#include "support/program_dir.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::cp932;
using testing::program_dir;
using testing::run_result;
using testing::text_variant;

constexpr text_variant kSavedVariants[] = {text_variant::utf8, text_variant::utf8_bom,
                                           text_variant::lf, text_variant::utf8_lf};

std::string bytes(std::u8string_view utf8) {
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// The files a run writes and its output, the program directory marked where it is printed (in
// the rank paths, and in the warning for a missing previous rank file).
struct outcome {
  run_result result;
  std::map<std::string, std::string> written;  // by path relative to the root
};

// A series of runs in one fresh program directory: zepra.dat and the log (work/`log_name`)
// saved as `variant` (zepra.dat keeps its CR LF: LF settings have tests of their own).
std::vector<outcome> run_saved(text_variant variant, const std::string& settings,
                               const std::string& log_name, const std::string& log,
                               const std::vector<std::vector<std::string>>& runs) {
  text_variant settings_variant = variant == text_variant::utf8_lf ? text_variant::utf8
                                  : variant == text_variant::lf    ? text_variant::sjis_crlf
                                                                   : variant;
  program_dir dir;
  dir.write("prog/zepra.dat", testing::saved_as(settings, settings_variant));
  dir.write("work/" + log_name, testing::saved_as(log, variant));
  std::vector<outcome> outcomes;
  for (const std::vector<std::string>& args : runs) {
    outcome o{dir.run(args), {}};
    std::string shown = dir.rank_path("");
    for (std::string* text : {&o.result.out, &o.result.err}) {
      for (size_t at; (at = text->find(shown)) != std::string::npos;) {
        text->replace(at, shown.size(), "@PROGDIR@");
      }
    }
    for (const char* sub : {"prog", "work"}) {
      for (const auto& entry : std::filesystem::directory_iterator(dir.host_path(sub))) {
        std::string name = entry.path().filename().string();
        if (name == dir.binary().file_name() || name == "zepra.dat" || name == log_name) continue;
        o.written[std::string(sub) + "/" + name] = dir.read(std::string(sub) + "/" + name);
      }
    }
    outcomes.push_back(o);
  }
  return outcomes;
}

// Each variant against the Shift-JIS CR LF runs: the same exit status, output, progress, rank
// files and report files.
void expect_every_variant_as_shift_jis(const std::string& settings, const std::string& log_name,
                                       const std::string& log,
                                       const std::vector<std::vector<std::string>>& runs) {
  std::vector<outcome> expected = run_saved(text_variant::sjis_crlf, settings, log_name, log, runs);
  for (const outcome& o : expected) {
    ASSERT_EQ(0, o.result.status);
    ASSERT_FALSE(o.written.empty());
  }
  for (text_variant variant : kSavedVariants) {
    SCOPED_TRACE(testing::variant_name(variant));
    std::vector<outcome> got = run_saved(variant, settings, log_name, log, runs);
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE("run " + std::to_string(i + 1));
      EXPECT_EQ(expected[i].result.status, got[i].result.status);
      EXPECT_TRUE(expected[i].result.out == got[i].result.out);
      EXPECT_EQ(expected[i].result.err, got[i].result.err);
      EXPECT_TRUE(expected[i].written == got[i].written);
    }
  }
}

// The example's log, two periods in a row (the second compared with the rank file of the
// first), and once as b and n.
TEST(TextForms, TheExampleSavedAnyWayGivesTheShiftJisBytes) {
  std::string settings = testing::source_file("examples/zepra.dat");
  std::string log = testing::source_file("examples/plaza.log");
  ASSERT_FALSE(log.empty());
  expect_every_variant_as_shift_jis(settings, "plaza.log", log,
                                    {{"y", "plaza.log", "97/03/26", "97/04/05"},
                                     {"y", "plaza.log", "97/04/06", "97/04/15", "plaza"},
                                     {"b", "plaza.log", "97/03/26", "97/04/15"},
                                     {"n", "plaza.log", "97/03/26", "97/04/15", "plaza"}});
}

// About 2 MB of messages from a fixed pseudo-random sequence, across many input windows and
// conversion blocks: handles and bodies of double-byte and half-width characters (the Windows
// 〜, NEC and IBM extensions), youbun strings, quotations, lone CRs, skipped sections.
std::string generated_log() {
  uint32_t state = 4711;
  auto next = [&state](uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  };
  const std::string handles[] = {cp932(u8"夜更かし猫"), cp932(u8"ｷﾀ━ｺﾞﾙｧ"), "Night Owl",
                                 cp932(u8"①②ⅰⅱ"),       cp932(u8"〜波〜"),  cp932(u8"表示¬")};
  const std::string pieces[] = {cp932(u8"妖分"),   "(^^)",      cp932(u8"こんばんは。"),
                                cp932(u8"〜です"), "words ",    "\r\n> " + cp932(u8"妖分") + "\r\n",
                                cp932(u8"＞引用"), "\r\n",      "lone\rCR ",
                                cp932(u8"ｷﾀ━"),    "0123456789"};
  std::string log = "captured log\r\n\r\n";
  for (int n = 1; log.size() < 2 * 1024 * 1024; ++n) {
    char header[64];
    std::snprintf(header, sizeof header, "Message  #%04d    From: ID%06u ", n % 10000,
                  static_cast<unsigned>(next(300)));
    char date[64];
    std::snprintf(date, sizeof date, "Date: 97/%02u/%02u 12:00:00 Section %02u", 3 + next(2),
                  1 + next(28), 1 + next(12));
    std::string body;
    for (uint32_t k = next(100); k > 0; --k) body += pieces[next(std::size(pieces))];
    log += header + handles[next(std::size(handles))] + "\r\n" + date + "\r\n" +
           (next(2) == 0 ? "Subj: Re: talk\r\n" : "Subj: talk\r\n") + "\r\n" + body + "\r\n\r\n";
  }
  return log;
}

const std::string kGeneratedSettings = "skip_sec=9\r\nskip_id=ID000007\r\nrank_limit=30\r\n" +
                                       cp932(
                                           u8"youbun=妖分\r\nyoubun=(^^)\r\nyoubun=〜\r\n"
                                           u8"inyou=>\r\ninyou=＞\r\n");

TEST(TextForms, AGeneratedLogSavedAnyWayGivesTheShiftJisBytes) {
  std::string log = generated_log();
  ASSERT_FALSE(testing::has_bare_lf(log));
  expect_every_variant_as_shift_jis(kGeneratedSettings, "gen.log", log,
                                    {{"y", "gen.log", "97/03/01", "97/04/30"},
                                     {"b", "gen.log", "97/03/10", "97/04/20", "gen"},
                                     {"n", "gen.log", "97/03/01", "97/04/30", "gen"}});
}

std::string text(std::string_view format, std::initializer_list<format_arg> args = {}) {
  return testing::format_text(format, args);
}

// A UTF-8 log and zepra.dat with characters that Shift-JIS lacks: each is read as 〓, in the
// handle, in the body and in a youbun string (which then counts the 〓 of the log), and each
// file says how many once it is closed, with its path as used. 〜 (U+301C) and ～ (U+FF5E) are
// both the Windows 〜 (81 60).
TEST(TextForms, CharactersShiftJisLacksAreReadAsGetaAndSaid) {
  const std::string utf8_settings = bytes(u8"youbun=〜\r\nyoubun=€\r\ninyou=>\r\n");
  const std::string utf8_log = bytes(
      u8"Message  #0001    From: PZA00113 絵文字😀é\r\n"
      u8"Date: 97/03/26 08:50:42 Section 05\r\nSubj: test\r\n\r\n"
      u8"波〜と～、€と🍣\r\n> 〜 quoted\r\n\r\n");
  // The same files as their CP932 forms, written out.
  const std::string sjis_settings = "youbun=\x81\x60\r\nyoubun=\x81\xAC\r\ninyou=>\r\n";
  const std::string sjis_log =
      "Message  #0001    From: PZA00113 \x8A\x47\x95\xB6\x8E\x9A\x81\xAC\x81\xAC\r\n"
      "Date: 97/03/26 08:50:42 Section 05\r\nSubj: test\r\n\r\n"
      "\x94\x67\x81\x60\x82\xC6\x81\x60\x81\x41\x81\xAC\x82\xC6\x81\xAC\r\n> \x81\x60 quoted"
      "\r\n\r\n";
  const std::vector<std::string> args = {"y", "pzn0405.log", "97/03/26", "97/04/05"};

  program_dir sjis;
  sjis.write("prog/zepra.dat", sjis_settings);
  sjis.write("work/pzn0405.log", sjis_log);
  run_result expected = sjis.run(args);
  ASSERT_EQ(0, expected.status);
  // 〜 twice, 〓 twice in the body (the quoted line is left out); the handle holds two 〓.
  EXPECT_NE(std::string::npos,
            expected.out.find("PZA00113  \x8A\x47\x95\xB6\x8E\x9A\x81\xAC\x81\xAC    "));
  EXPECT_NE(std::string::npos, sjis.read("prog/pzn0405.rky").find("PZA00113"));

  program_dir utf8;
  utf8.write("prog/zepra.dat", utf8_settings);
  utf8.write("work/pzn0405.log", utf8_log);
  run_result got = utf8.run(args);
  EXPECT_EQ(0, got.status);
  std::string expected_out = expected.out;
  std::string sjis_dir = sjis.rank_path(""), utf8_dir = utf8.rank_path("");
  for (size_t at; (at = expected_out.find(sjis_dir)) != std::string::npos;) {
    expected_out.replace(at, sjis_dir.size(), utf8_dir);
  }
  EXPECT_EQ(expected_out, got.out);
  EXPECT_EQ(text(texts::kReplacedCharacters,
                 {std::string_view(utf8.tool_path("prog/zepra.dat")), uint64_t{1}}) +
                expected.err +
                text(texts::kReplacedCharacters, {std::string_view("pzn0405.log"), uint64_t{4}}),
            got.err);
  EXPECT_EQ(sjis.read("prog/pzn0405.rky"), utf8.read("prog/pzn0405.rky"));
  EXPECT_EQ(sjis.read("work/rank_you.txt"), utf8.read("work/rank_you.txt"));
}

}  // namespace
}  // namespace zepra
