// The path rules of each platform: the program's directory, the extension search, lower-casing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "driver/command_line.h"
#include "platform/program_path.h"

namespace zepra {
namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// Each case holds the result on POSIX and on Windows.
struct rule_case {
  std::string_view input;
  std::string_view posix;
  std::string_view windows;
  std::string_view expected() const { return kWindows ? windows : posix; }
};

TEST(PathRules, TheProgramDirectoryEndsAtItsLastSeparator) {
  const rule_case cases[] = {
      {"/opt/zepra/zepra", "/opt/zepra/", "/opt/zepra/"},
      {"C:\\Tools\\zepra.exe", "", "C:\\Tools\\"},
      {"C:\\Tools/bin\\zepra.exe", "C:\\Tools/", "C:\\Tools/bin\\"},
      {"zepra.exe", "", ""},
      {"C:zepra.exe", "", ""},
      // 表 is 0x95 0x5C: its trail byte is part of the character, not a separator.
      {"C:\\Tools\\\x95\x5C.exe", "", "C:\\Tools\\"},
      {"C:\\\x95\x5C\\zepra.exe", "", "C:\\\x95\x5C\\"},
      {"/d/\x95\x5C/zepra", "/d/\x95\x5C/", "/d/\x95\x5C/"},
      {"C:\\d\\\x95", "", "C:\\d\\"},                 // a lead byte cut off by the end
      {"C:\\\xCA\\z.exe", "", "C:\\\xCA\\"},          // ﾊ is a single byte
      {"C:\\\x81\x5C\\z.exe", "", "C:\\\x81\x5C\\"},  // ＼, the full-width backslash
  };
  for (const rule_case& c : cases) EXPECT_EQ(c.expected(), folder_of(c.input)) << c.input;
}

TEST(PathRules, TheExtensionSearchStopsAtTheDirectoryMarks) {
  const rule_case cases[] = {
      {"lg.d\\pz", "C:\\p\\lg", "C:\\p\\pz"},
      {"a.b:xy", "C:\\p\\a", "C:\\p\\a.b:xy"},
      {"a.b/xy", "C:\\p\\xy", "C:\\p\\xy"},
      {"PZN0405.LOG", "C:\\p\\PZN0405", "C:\\p\\PZN0405"},
      {"", "C:\\p\\", "C:\\p\\"},
  };
  for (const rule_case& c : cases) {
    EXPECT_EQ(c.expected(), next_rank_base("C:\\p\\", c.input)) << c.input;
  }
}

// A log name with a folder part, absolute or relative, puts its rank file in the program's
// folder under its file name: on POSIX a name holding '/', on Windows one holding '\' or '/' or
// beginning with a drive letter and a colon.
TEST(PathRules, ALogNameWithFoldersKeepsItsFileNameOnly) {
  const rule_case cases[] = {
      {"/srv/logs/pzn0405.log", "C:\\p\\pzn0405", "C:\\p\\pzn0405"},
      {"C:\\Logs\\pzn0405.log", "C:\\p\\C:\\Logs\\pzn0405", "C:\\p\\pzn0405"},
      {"c:pzn0405.log", "C:\\p\\c:pzn0405", "C:\\p\\pzn0405"},
      {"C:..\\pz.log", "C:\\p\\C:..\\pz", "C:\\p\\pz"},
      {"\\\\server\\share\\x.log", "C:\\p\\\\\\server\\share\\x", "C:\\p\\x"},
      {"\\Logs/pz.log", "C:\\p\\pz", "C:\\p\\pz"},
      {"../dl/deep/pz0405.log", "C:\\p\\pz0405", "C:\\p\\pz0405"},
      {"..\\dl\\deep\\pz0405.log", "C:\\p\\..\\dl\\deep\\pz0405", "C:\\p\\pz0405"},
      {"logs\\pz.log", "C:\\p\\logs\\pz", "C:\\p\\pz"},
      {"logs/", "C:\\p\\", "C:\\p\\"},
      // The trail byte 0x5C of 表 (0x95 0x5C) is no separator on Windows; the '\' after it is.
      {"C:\\\x95\x5C.log", "C:\\p\\C:\\\x95\x5C", "C:\\p\\\x95\x5C"},
      {"\x95\x5C.log", "C:\\p\\\x95\x5C", "C:\\p\\\x95\x5C"},
      {"\x95\x5C\\x.log", "C:\\p\\\x95\x5C\\x", "C:\\p\\x"},
      // No folder part: a colon that follows no single drive letter is part of the name.
      {"1:x.log", "C:\\p\\1:x", "C:\\p\\1:x"},
      {"ab:c.log", "C:\\p\\ab:c", "C:\\p\\ab:c"},
      {"pz.log", "C:\\p\\pz", "C:\\p\\pz"},
  };
  for (const rule_case& c : cases) {
    EXPECT_EQ(c.expected(), next_rank_base("C:\\p\\", c.input)) << c.input;
  }
}

TEST(PathRules, RankPathsAreLowerCasedWholeWhereFileNamesIgnoreCase) {
  const rule_case cases[] = {
      {"/Home/Logs/PZN0405", "/Home/Logs/pzn0405.rkn", "/home/logs/pzn0405.rkn"},
      {"C:\\Zepra/Logs\\PZN", "C:\\Zepra/logs\\pzn.rkn", "c:\\zepra/logs\\pzn.rkn"},
      {"C:\\Zepra\\", "c:\\zepra\\.rkn", "c:\\zepra\\.rkn"},
      // アプリ (0x83 0x41 ...) is a folder name: on Windows its trail bytes are not letters.
      {"/A/\x83\x41\x83\x76\x83\x8A/LOG", "/A/\x83\x41\x83\x76\x83\x8A/log.rkn",
       "/a/\x83\x41\x83\x76\x83\x8A/log.rkn"},
      {"/A/\x83\x41", "/A/\x83\x61.rkn", "/a/\x83\x41.rkn"},
      {"C:\\\xCA\x41Z", "c:\\\xCA\x61z.rkn", "c:\\\xCA\x61z.rkn"},  // ﾊ is a single byte
  };
  for (const rule_case& c : cases) {
    EXPECT_EQ(c.expected(), finish_rank_path(std::string(c.input), ".rkn")) << c.input;
  }
}

TEST(PathRules, TheProgramPathIsTheAbsolutePathOfTheRunningBinary) {
  std::string self = program_path(nullptr);
  std::string dir = folder_of(self);
  ASSERT_FALSE(dir.empty()) << self;
  EXPECT_EQ(0u, self.find(dir));
  EXPECT_NE(std::string::npos, self.find("_tests", dir.size())) << self;
  if (kWindows) {
    EXPECT_EQ(":\\", self.substr(1, 2)) << self;
  } else {
    EXPECT_EQ('/', self[0]) << self;
  }
}

}  // namespace
}  // namespace zepra
