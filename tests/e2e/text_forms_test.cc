// End-to-end: logs and settings saved as UTF-8 (with or without the BOM), with LF line ends, or
// both, give every byte the Shift-JIS CR LF run gives; characters that Shift-JIS lacks are read
// as 〓 and said on standard error.
#include "support/text_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A series of runs in one fresh program directory with these zepra.dat and log (work/`log_name`)
// bytes; `faults`: the fault shim's settings for every run.
std::vector<outcome> run_files(const std::string& settings, const std::string& log_name,
                               const std::string& log,
                               const std::vector<std::vector<std::string>>& runs,
                               const std::vector<std::string>& faults = {}) {
  program_dir dir;
  dir.write("prog/zepra.dat", settings);
  dir.write("work/" + log_name, log);
  testing::run_options options;
  if (!faults.empty()) options = dir.with_fault_shim(faults);
  std::vector<outcome> outcomes;
  for (const std::vector<std::string>& args : runs) {
    outcome o{dir.run(args, options), {}};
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

// The runs with zepra.dat and the log saved as `variant` (zepra.dat keeps its CR LF: LF
// settings have tests of their own).
std::vector<outcome> run_saved(text_variant variant, const std::string& settings,
                               const std::string& log_name, const std::string& log,
                               const std::vector<std::vector<std::string>>& runs,
                               const std::vector<std::string>& faults = {}) {
  text_variant settings_variant = variant == text_variant::utf8_lf ? text_variant::utf8
                                  : variant == text_variant::lf    ? text_variant::sjis_crlf
                                                                   : variant;
  return run_files(testing::saved_as(settings, settings_variant), log_name,
                   testing::saved_as(log, variant), runs, faults);
}

void expect_same_outcomes(const std::vector<outcome>& expected, const std::vector<outcome>& got) {
  ASSERT_EQ(expected.size(), got.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    EXPECT_EQ(expected[i].result.status, got[i].result.status);
    EXPECT_TRUE(expected[i].result.out == got[i].result.out);
    EXPECT_EQ(expected[i].result.err, got[i].result.err);
    EXPECT_TRUE(expected[i].written == got[i].written);
  }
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
    expect_same_outcomes(expected, run_saved(variant, settings, log_name, log, runs));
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

// Where the system starts no thread, the reader converts the log alone, to the same bytes.
TEST(TextForms, ALogReadsTheSameWhereNoThreadCanBeStarted) {
  if (program_dir().fault_shim().empty()) {
    GTEST_SKIP() << "the fault shim cannot reach a binary here";
  }
  std::string log = generated_log();
  const std::vector<std::vector<std::string>> runs = {
      {"y", "gen.log", "97/03/01", "97/04/30"}, {"n", "gen.log", "97/03/01", "97/04/30", "gen"}};
  std::vector<outcome> expected =
      run_saved(text_variant::sjis_crlf, kGeneratedSettings, "gen.log", log, runs);
  for (text_variant variant : {text_variant::utf8, text_variant::lf}) {
    SCOPED_TRACE(testing::variant_name(variant));
    expect_same_outcomes(expected, run_saved(variant, kGeneratedSettings, "gen.log", log, runs,
                                             {"ZEPRA_FAULT_THREADS=EAGAIN"}));
  }
}

// Messages whose text begins only after 64 KiB of ASCII: a first message with a long English
// body, then `messages` messages with handles, bodies and youbun strings in Japanese (the title
// of the first of them `shift` bytes longer).
std::string late_japanese_log(int messages = 40, size_t shift = 0) {
  std::string log =
      "captured log\r\n\r\nMessage  #0001    From: ID000001 Night Owl\r\n"
      "Date: 97/03/02 12:00:00 Section 01\r\nSubj: minutes\r\n\r\n";
  while (log.size() < 80000) log += "the minutes of the meeting, read out word by word (^^)\r\n";
  log += "\r\n";
  const std::string handles[] = {cp932(u8"夜更かし猫"), cp932(u8"ｷﾀ━ｺﾞﾙｧ"), cp932(u8"〜波〜")};
  for (int n = 2; n < messages; ++n) {
    char header[96];
    std::snprintf(header, sizeof header, "Message  #%04d    From: ID%06d ", n, 100 + n % 3);
    log += header + handles[n % 3] + "\r\nDate: 97/03/1" + std::to_string(n % 10) +
           " 12:00:00 Section 0" + std::to_string(1 + n % 3) + "\r\nSubj: Re: minutes" +
           std::string(n == 2 ? shift : 0, '!') + "\r\n\r\n" +
           cp932(u8"妖分たっぷりです。(^^)\r\n＞引用の行 妖分\r\nこんばんは〜\r\n\r\n");
  }
  return log;
}

// A UTF-8 log without a BOM whose first 64 KiB are ASCII reads as UTF-8: the first byte above
// 7F decides, however far in.
TEST(TextForms, ALogWhoseFirst64KibAreAsciiIsReadInItsForm) {
  std::string log = late_japanese_log();
  ASSERT_EQ(std::string::npos,
            log.substr(0, 65536).find_first_of(std::string("\x80\x81\x82\x8F\x93", 5)));
  expect_every_variant_as_shift_jis(kGeneratedSettings, "late.log", log,
                                    {{"y", "late.log", "97/03/01", "97/03/31"},
                                     {"b", "late.log", "97/03/01", "97/03/31", "late"}});
}

// The same with more than 64 KiB of Japanese text after the first byte above 7F, in a file that
// one read of the log holds, where the 64 KiB from that byte end inside a character: the file
// goes on after them, so it still reads as UTF-8.
TEST(TextForms, ALogWithMoreThan64KibAfterItsFirstByteAbove7FIsReadInItsForm) {
  std::string log;
  for (size_t shift = 0; shift < 200 && log.empty(); ++shift) {
    std::string candidate = late_japanese_log(500, shift);
    std::string utf8 = testing::saved_as(candidate, text_variant::utf8);
    auto high = std::find_if(utf8.begin(), utf8.end(), [](char c) { return c & 0x80; });
    size_t window_end = static_cast<size_t>(high - utf8.begin()) + 65536;
    ASSERT_LT(window_end, utf8.size());
    ASSERT_LT(utf8.size(), 256u * 1024u);
    unsigned char byte = static_cast<unsigned char>(utf8[window_end]);
    if (byte >= 0x80 && byte < 0xC0) log = candidate;  // a continuation byte
  }
  ASSERT_FALSE(log.empty());
  expect_every_variant_as_shift_jis(kGeneratedSettings, "late.log", log,
                                    {{"y", "late.log", "97/03/01", "97/03/31"}});
}

// Files saved one by one as UTF-8 with a BOM each and joined: every BOM is dropped, so the
// message after each inner BOM counts as in the Shift-JIS log.
TEST(TextForms, JoinedUtf8FilesWithABomEachReadAsOneLog) {
  std::string log = late_japanese_log().substr(80000);
  log = log.substr(log.find("Message  #"));
  std::vector<std::string> parts;
  for (size_t at = 0; at < log.size();) {
    size_t next = log.find("Message  #", at + 1);
    if (next == std::string::npos) next = log.size();
    parts.push_back(log.substr(at, next - at));
    at = next;
  }
  ASSERT_GT(parts.size(), 10u);
  std::string joined;
  for (const std::string& part : parts) joined += "\xEF\xBB\xBF" + testing::utf8_of_cp932(part);
  const std::vector<std::vector<std::string>> runs = {{"y", "day.log", "97/03/01", "97/03/31"},
                                                      {"n", "day.log", "97/03/01", "97/03/31"}};
  std::vector<outcome> expected = run_files(kGeneratedSettings, "day.log", log, runs);
  EXPECT_NE(std::string::npos, expected[1].result.out.find(" 38 "));
  expect_same_outcomes(
      expected, run_files(testing::utf8_of_cp932(kGeneratedSettings), "day.log", joined, runs));
}

// A Shift-JIS zepra.dat whose only bytes above 7F are half-width katakana youbun strings (ﾊｲ is
// CA B2, ﾏｽ is CF BD: well-formed two-byte UTF-8) is read as Shift-JIS: the strings count.
TEST(TextForms, SettingsOfHalfWidthKatakanaYoubunAreShiftJis) {
  const std::string katakana = "youbun=\xCA\xB2\r\nyoubun=\xCF\xBD\r\nrank_limit=5\r\n";
  // The same strings with a kanji comment, which no rule takes for UTF-8.
  const std::string with_kanji = katakana + ";" + cp932(u8"妖分") + "\r\n";
  const std::string message =
      "Message  #0001    From: ID000001 Ann\r\nDate: 97/03/02 12:00:00 Section 01\r\nSubj: hi"
      "\r\n\r\n\xCA\xB2 \xCA\xB2 \xCF\xBD\r\n\r\n";
  std::string log = message + message;
  const std::vector<std::vector<std::string>> runs = {{"y", "k.log", "97/03/01", "97/03/31"}};
  std::vector<outcome> expected = run_files(with_kanji, "k.log", log, runs);
  ASSERT_EQ(0, expected[0].result.status);
  EXPECT_EQ(std::string::npos, expected[0].result.err.find(cp932(u8"〓")));
  EXPECT_NE(std::string::npos, expected[0].result.out.find("    2     0     2     3    1.500"));
  expect_same_outcomes(expected, run_files(katakana, "k.log", log, runs));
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
