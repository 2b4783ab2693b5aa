// End-to-end: file names as the platform takes them: CP932 names, long paths, separators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/format_text.h"
#include "support/program_dir.h"
#include "support/sample_log.h"
#include "text/texts.h"

namespace zepra {
namespace {

using testing::posts_log;
using testing::program_dir;
using testing::progress;
using testing::run_result;

std::string text(std::string_view format, std::initializer_list<format_arg> args = {}) {
  return testing::format_text(format, args);
}

// Names whose double-byte characters end in 0x5C, the byte of '\': 表示 and 十月, and 表.
const std::string kFolder = "\x95\x5C\x8E\xA6";
const std::string kMonth = "\x8F\x5C\x8C\x8E";
const std::string kTable = "\x95\x5C";

std::string rank_messages(const std::string& prev, const std::string& next) {
  return text(texts::kPrevRankFile, {std::string_view(prev)}) +
         text(texts::kNextRankFile, {std::string_view(next)}) + text(texts::kScanStart);
}

TEST(FileNames, Cp932NamesReachTheFileSystemAndTheMessagesAsTheirBytes) {
  program_dir dir;
  dir.write("prog/zepra.dat", "");
  dir.write("prog/" + kFolder + "/.keep", "");
  dir.write("prog/" + kMonth + ".rkn", "  0");
  dir.write("work/" + kFolder + "/" + kMonth + ".LOG", posts_log(1));
  run_result r = dir.run({"n", kFolder + "/" + kMonth + ".LOG", "97/03/26", "97/04/05", kMonth});
  EXPECT_EQ(0, r.status);
  // The log's folder ends at its real separator, not at the trail byte of 表 or 十.
  EXPECT_NE(std::string::npos, r.out.find(rank_messages(dir.rank_path(kMonth + ".rkn"),
                                                        dir.rank_path(kMonth + ".rkn"))))
      << r.out;
  EXPECT_EQ(progress(1), r.err);  // the previous rank file was found
  EXPECT_EQ("  1ID000001  1  0  0", dir.read("prog/" + kMonth + ".rkn"));

  const std::string kMissing = "\x82\xC8\x82\xA2.log";  // ない.log
  run_result missing = dir.run({"n", kMissing, "97/03/26", "97/04/05"});
  EXPECT_EQ(255, missing.status);
  EXPECT_NE(std::string::npos,
            missing.out.find(text(texts::kLogMissing, {std::string_view(kMissing)})));
}

TEST(FileNames, AProgramNameEndingInA5CTrailByteKeepsItsFolder) {
  // The program is 表 (its last byte 0x5C) in the folder 表示: its directory ends at the real
  // separator before 表, not inside the character.
  const std::string program = "prog/" + kFolder + "/";
  struct {
    bool settings;
    int status;
  } cases[] = {{false, 255}, {true, 0}};
  for (const auto& c : cases) {
    program_dir dir;
    std::string binary = dir.install_as(kFolder + "/" + kTable);
    if (c.settings) dir.write(program + "zepra.dat", "");
    dir.write("work/pzn0405.log", posts_log(1));
    run_result r = dir.run_binary(binary, {"n", "pzn0405.log", "97/03/26", "97/04/05", "plazoni"});
    EXPECT_EQ(c.status, r.status);
    if (c.settings) {
      EXPECT_NE(std::string::npos, r.out.find(rank_messages(dir.rank_path("plazoni.rkn", program),
                                                            dir.rank_path("pzn0405.rkn", program))))
          << r.out;
      EXPECT_TRUE(dir.exists(program + "pzn0405.rkn"));
    } else {
      std::string settings = dir.tool_path(program + "zepra.dat");
      EXPECT_NE(std::string::npos,
                r.out.find(text(texts::kSettingsMissing, {std::string_view(settings)})))
          << r.out;
    }
  }
}

TEST(FileNames, LowerCasingTheRankPathsKeepsDoubleByteFolderNames) {
  // アプリ: each katakana's trail byte is a capital letter's byte (0x41 'A' in ア). Lowering it
  // would name another folder, where the rank files could neither be read nor written.
  const std::string kApps = "\x83\x41\x83\x76\x83\x8A";
  const std::string program = "prog/" + kApps + "/";
  program_dir dir;
  std::string binary = dir.install_as(kApps + "/zepra");
  dir.write(program + "zepra.dat", "");
  dir.write(program + "plazoni.rkn", "  0");
  dir.write("work/pzn0405.log", posts_log(1));
  run_result r = dir.run_binary(binary, {"n", "pzn0405.log", "97/03/26", "97/04/05", "PlaZoni"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(rank_messages(dir.rank_path("plazoni.rkn", program),
                                                        dir.rank_path("pzn0405.rkn", program))))
      << r.out;
  EXPECT_EQ(progress(1), r.err);  // no file missing, none that cannot be written
  EXPECT_EQ("  1ID000001  1  0  0", dir.read(program + "pzn0405.rkn"));
}

TEST(FileNames, AProgramFolderWithoutACp932NameStillFindsItsFiles) {
  // Windows gives the program's path in UTF-16; "café" has no CP932 form (a look-alike "cafe"
  // would be another folder), so the folder is reached by its short name. On Linux the name is
  // just bytes.
  namespace fs = std::filesystem;
  program_dir dir;
  fs::path folder = fs::path(dir.root()) / "prog" / "caf\xC3\xA9";
  fs::create_directories(folder);
  fs::path binary = folder / dir.binary().file_name();
  fs::copy_file(dir.host_path("prog/" + dir.binary().file_name()), binary);
  std::ofstream(folder / "zepra.dat").close();
  dir.write("work/pzn0405.log", posts_log(1));
  run_result r = dir.run_host_binary(binary.string(), {"n", "pzn0405.log", "97/03/26", "97/04/05"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(progress(1), r.err);
  EXPECT_TRUE(fs::exists(folder / "pzn0405.rkn"));
}

TEST(FileNames, PathsLongerThanTheOldLimitAreOpenedAndWritten) {
  // Over 260 bytes from the root: the length at which Windows stops taking a plain path. The
  // program lies that deep, so its settings and both rank files do, and so does the log.
  std::string deep = std::string(90, 'd') + "/" + std::string(90, 'e') + "/" + std::string(90, 'f');
  const std::string program = "prog/" + deep + "/";
  program_dir dir;
  std::string binary = dir.install_as(deep + "/zepra");
  dir.write(program + "zepra.dat", "");
  dir.write(program + "prev.rkn", "  0");
  dir.write("work/" + deep + "/pzn0405.log", posts_log(1));
  run_result r =
      dir.run_binary(binary, {"n", deep + "/pzn0405.log", "97/03/26", "97/04/05", "prev"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(rank_messages(dir.rank_path("prev.rkn", program),
                                                        dir.rank_path("pzn0405.rkn", program))));
  EXPECT_EQ(progress(1), r.err);  // both rank files found and written: no message
  EXPECT_EQ("  1ID000001  1  0  0", dir.read(program + "pzn0405.rkn"));
}

TEST(FileNames, ARankFileThatCannotBeWrittenIsReportedWithItsPath) {
  program_dir dir;
  dir.write("prog/zepra.dat", "");
  dir.write("prog/pzn0405.rkn/keep", "");  // a folder in the rank file's place
  dir.write("work/PZN0405.LOG", posts_log(1));
  run_result r = dir.run({"n", "PZN0405.LOG", "97/03/26", "97/04/05"});
  EXPECT_EQ(255, r.status);
  EXPECT_EQ(
      progress(1) + text(texts::kCannotWrite, {std::string_view(dir.rank_path("pzn0405.rkn"))}),
      r.err);
}

TEST(FileNames, ABackslashSeparatesDirectoriesOnWindowsOnly) {
  // On Linux "Logs\PZN0405.LOG" is one file name; on Windows it is PZN0405.LOG in Logs, whose
  // rank file lies beside the program under its file name alone.
  program_dir dir;
  dir.write("prog/zepra.dat", "");
  dir.write(dir.windows() ? "work/Logs/PZN0405.LOG" : "work/Logs\\PZN0405.LOG", posts_log(1));
  run_result r = dir.run({"n", "Logs\\PZN0405.LOG", "97/03/26", "97/04/05"});
  EXPECT_EQ(0, r.status);
  std::string next = dir.rank_path(dir.windows() ? "pzn0405.rkn" : "Logs\\pzn0405.rkn");
  EXPECT_NE(std::string::npos, r.out.find(text(texts::kNextRankFile, {std::string_view(next)})))
      << r.out;
  EXPECT_TRUE(dir.exists(dir.windows() ? "prog/pzn0405.rkn" : "prog/logs\\pzn0405.rkn"));
}

}  // namespace
}  // namespace zepra
