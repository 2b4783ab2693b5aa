// The memory file system: a replacing write that fails at any step leaves the old file and no
// temporary file, as the disk does.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"

namespace zepra {
namespace {

TEST(MemoryFileSystem, AFailureAtAnyStepLeavesTheOldFile) {
  struct {
    write_step step;
    bool ok;
  } cases[] = {{write_step::none, true},
               {write_step::create, false},
               {write_step::write, false},
               {write_step::flush, false},
               {write_step::rename, false}};
  for (const auto& c : cases) {
    for (bool existing : {true, false}) {
      memory_file_system files;
      if (existing) files.files["/p/a.rkn"] = "  1ID000001  1  0  0";
      files.failing_step = c.step;
      EXPECT_EQ(c.ok, files.write_file("/p/a.rkn", "  2ID000002  1  0  0ID000001  2  0  0"));
      std::map<std::string, std::string> expected;
      if (c.ok) {
        expected["/p/a.rkn"] = "  2ID000002  1  0  0ID000001  2  0  0";
      } else if (existing) {
        expected["/p/a.rkn"] = "  1ID000001  1  0  0";
      }
      EXPECT_EQ(expected, files.files) << static_cast<int>(c.step) << existing;
      // A temporary file was made for every write that got past its creation.
      EXPECT_EQ(c.step == write_step::create ? 0u : 1u, files.temporaries.size());
    }
  }
}

}  // namespace
}  // namespace zepra
