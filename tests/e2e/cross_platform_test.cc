// End-to-end: a log, settings file and rank file give the same bytes on x86-64 Linux, on Windows
// and on aarch64 Linux.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "support/program_dir.h"

namespace zepra {
namespace {

using testing::program_dir;
using testing::run_result;
using testing::tool_binary;

// Header, date and subject lines with their fields at the log's byte columns, then an empty
// fourth line and the body lines.
std::string message(const std::string& id, const std::string& handle, const std::string& date,
                    const std::string& section, bool response, const std::string& body) {
  std::string header = "Message  #" + std::string("0001          ").substr(0, 14);
  std::string date_line(34, '.');
  date_line.replace(0, 6, "Date: ");
  date_line.replace(6, 8, date);
  date_line.replace(32, 2, section);
  std::string subject = std::string("Subj: ") + (response ? "Re: plans" : "plans");
  return header + id + " " + handle + "\r\n" + date_line + "\r\n" + subject + "\r\n\r\n" + body;
}

// Posters with double-byte handles (表 ends in 0x5C), a handle longer than its 14 bytes, a
// NUL in a handle, quoted lines, a lone LF and CR, the DOS end-of-file byte 0x1A, a skipped
// section and ID, messages outside the period, and a last body cut off by the end of the log.
std::string fixture_log() {
  const std::string youbun = "\x97\x64\x95\xAA";  // 妖分
  std::string log = "captured log\r\n\r\n";
  log += message("AB012345", "\x95\x5C\x8E\xA6\x82\xB3\x82\xF1", "97/04/02", "07", false,
                 "hello " + youbun + " and (^^) " + youbun + "\r\n> " + youbun + " quoted\r\n");
  log +=
      message("CD678901", "A handle far longer than fourteen", "97/04/03", "01", true,
              "\x81\x84 " + youbun + " quoted too\r\nlone\nLF and lone\rCR\r\n\x1A" + "after\r\n");
  log += message("AB012345", "another handle", "97/04/04", "02", true,
                 youbun + youbun + "\r\n*CH01* ends the body\r\n");
  log += message("SKIP0001", "skipped id", "97/04/04", "02", false, youbun + "\r\n");
  log += message("EF000111", "section nine", "97/04/04", "09", false, youbun + "\r\n");
  log += message("GH222333", "too early", "97/03/25", "01", false, youbun + "\r\n");
  log += message("IJ444555", std::string("nul\0inside", 10), "97/04/05", "03", false,
                 "(^^)(^^)\r\nabc: colon line ends the body\r\n");
  log += message("CD678901", "same id", "97/04/05", "04", false,
                 "last body " + youbun + " without its line end, longer than a window ...");
  return log;
}

// About 3 MB of messages from a fixed pseudo-random sequence, so that the scan runs across many
// input windows: 400 posters (some with double-byte handles), bodies of many lengths with
// youbun strings, quoted lines and stray line ends, some messages outside the period.
std::string long_fixture_log() {
  uint32_t state = 12345;
  auto next = [&state](uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  };
  const std::string pieces[] = {"\x97\x64\x95\xAA",
                                "(^^)",
                                "plain words ",
                                "\x95\x5C\x8E\xA6 ",
                                "\r\n> quoted \x97\x64\x95\xAA\r\n",
                                "\r\n\x81\x84 (^^)\r\n",
                                "\r\n",
                                "lone\nLF ",
                                "lone\rCR ",
                                "0123456789"};
  std::string log = "captured log\r\n\r\n";
  while (log.size() < 3 * 1024 * 1024) {
    char id[9];
    std::snprintf(id, sizeof id, "ID%06u", static_cast<unsigned>(next(400)));
    std::string handle = next(3) == 0 ? "\x95\x5C\x8E\xA6 " + std::string(id, 4) : std::string(id);
    char date[9];
    std::snprintf(date, sizeof date, "97/%02u/%02u", 3 + next(2), 1 + next(28));
    char section[3];
    std::snprintf(section, sizeof section, "%02u", 1 + next(12));
    std::string body;
    for (uint32_t n = next(120); n > 0; --n) body += pieces[next(std::size(pieces))];
    log += message(id, handle, date, section, next(2) == 0, body + "\r\n");
  }
  return log;
}

const std::string kSettings =
    "; settings for both platforms\r\n"
    "skip_sec=9\r\n"
    "skip_id=SKIP0001\r\n"
    "rank_limit=20\r\n"
    "youbun=\x97\x64\x95\xAA\r\n"
    "youbun=(^^)\r\n"
    "inyou=>\r\n"
    "inyou=\x81\x84\r\n";

const std::string kPreviousRanks = "  3AB012345  2  1  1CD678901  1  2  2ZZ999999  3  3  3";

// Every file of `sub` (relative to the root) but the binary, by name.
std::map<std::string, std::string> files_in(const program_dir& dir, const std::string& sub) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.host_path(sub))) {
    std::string name = entry.path().filename().string();
    if (name == dir.binary().file_name()) continue;
    files[name] = dir.read(sub + "/" + name);
  }
  return files;
}

std::string with_program_dir_marked(const program_dir& dir, std::string bytes) {
  const std::string shown = dir.rank_path("");
  for (size_t at = bytes.find(shown); at != std::string::npos; at = bytes.find(shown, at)) {
    bytes.replace(at, shown.size(), "@PROGDIR@");
  }
  return bytes;
}

struct outcome {
  run_result result;
  std::map<std::string, std::string> prog;
  std::map<std::string, std::string> work;
};

outcome run_fixture(const tool_binary& binary, const std::vector<std::string>& args,
                    const std::string& log = fixture_log()) {
  program_dir dir(binary);
  dir.write("prog/zepra.dat", kSettings);
  for (const char* extension : {".rkn", ".rky", ".rkb"}) {
    dir.write(std::string("prog/plazoni") + extension, kPreviousRanks);
  }
  dir.write("work/PZN0405.LOG", log);
  outcome o{dir.run(args), {}, {}};
  o.result.out = with_program_dir_marked(dir, o.result.out);
  o.prog = files_in(dir, "prog");
  o.work = files_in(dir, "work");
  return o;
}

constexpr const char* kNeedsAnotherPlatform =
    "compares a build for another platform (Windows under Wine, aarch64 under qemu) with this "
    "Linux build; runs in the windows-e2e and aarch64-e2e suites (ZEPRA_E2E_BINARY and "
    "ZEPRA_E2E_LAUNCHER)";

TEST(CrossPlatform, TheSameFilesGiveTheSameBytesAsTheNativeBuild) {
  tool_binary native = testing::native_binary();
  if (native.path.empty()) GTEST_SKIP() << kNeedsAnotherPlatform;
  const std::vector<std::vector<std::string>> cases = {
      {"n", "PZN0405.LOG", "97/03/26", "97/04/05", "plazoni"},
      {"y", "PZN0405.LOG", "97/03/26", "97/04/05", "PlaZoni"},
      {"b", "PZN0405.LOG", "97/04/03", "97/04/04", "plazoni"},
      {"y", "PZN0405.LOG", "97/03/26", "97/04/05"},
  };
  for (const auto& args : cases) {
    outcome on_linux = run_fixture(native, args);
    outcome on_other = run_fixture(testing::configured_binary(), args);
    std::string label = args[0] + " " + args[2] + " " + args[3];
    EXPECT_EQ(on_linux.result.status, on_other.result.status) << label;
    EXPECT_EQ(on_linux.result.out, on_other.result.out) << label;
    EXPECT_EQ(on_linux.result.err, on_other.result.err) << label;
    EXPECT_EQ(on_linux.prog, on_other.prog) << label;  // the rank files
    EXPECT_EQ(on_linux.work, on_other.work) << label;  // the log and the report file
    EXPECT_NE(std::string::npos, on_other.result.out.find("@PROGDIR@")) << label;
  }
}

TEST(CrossPlatform, ALongLogGivesTheSameBytesAsTheNativeBuild) {
  tool_binary native = testing::native_binary();
  if (native.path.empty()) GTEST_SKIP() << kNeedsAnotherPlatform;
  const std::string log = long_fixture_log();
  for (const char* mode : {"n", "y", "b"}) {
    std::vector<std::string> args = {mode, "PZN0405.LOG", "97/03/10", "97/04/20", "plazoni"};
    outcome on_linux = run_fixture(native, args, log);
    outcome on_other = run_fixture(testing::configured_binary(), args, log);
    EXPECT_EQ(0, on_other.result.status) << mode << on_other.result.err;
    EXPECT_EQ(on_linux.result.status, on_other.result.status) << mode;
    EXPECT_EQ(on_linux.result.out, on_other.result.out) << mode;
    EXPECT_EQ(on_linux.result.err, on_other.result.err) << mode;
    EXPECT_EQ(on_linux.prog, on_other.prog) << mode;
    EXPECT_EQ(on_linux.work, on_other.work) << mode;
  }
}

}  // namespace
}  // namespace zepra
