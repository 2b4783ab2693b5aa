// The tally table: which bytes name a row, and which row a run tallies.
#include "store/tally_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace zepra {
namespace {

TEST(TallyMode, SixLettersNameTheRowsAndNoOtherByteDoes) {
  std::string named;
  for (int c = 0; c < 256; ++c) {
    const tally_mode* mode = mode_of_letter(static_cast<char>(c));
    if (mode == nullptr) continue;
    named.push_back(static_cast<char>(c));
    EXPECT_EQ(mode, &mode_of(mode->command)) << c;
  }
  EXPECT_EQ("BNYbny", named);
  EXPECT_EQ(run_command::posts, mode_of_letter('N')->command);
  EXPECT_EQ(run_command::youbun, mode_of_letter('y')->command);
  EXPECT_EQ(run_command::bytes, mode_of_letter('B')->command);
}

TEST(TallyMode, TheTalliedRowFollowsTheYoubunStringsAndTheCommand) {
  struct {
    run_command command;
    int youbun_strings;
    run_command tallied;
  } cases[] = {
      {run_command::posts, 0, run_command::posts},
      {run_command::youbun, 0, run_command::posts},  // no strings given: posts alone
      {run_command::youbun, 1, run_command::youbun},
      {run_command::bytes, 0, run_command::bytes},
      // Strings win wherever they came from (only command y reads them).
      {run_command::bytes, 3, run_command::youbun},
      {run_command::posts, 256, run_command::youbun},
  };
  for (const auto& c : cases) {
    tally_settings settings;
    settings.youbun_string_count = static_cast<uint16_t>(c.youbun_strings);
    EXPECT_EQ(c.tallied, tallied_mode(mode_of(c.command), settings).command)
        << static_cast<int>(c.command) << " " << c.youbun_strings;
  }
}

}  // namespace
}  // namespace zepra
