// The CPUs this process may run on: at least one, and no more than the machine has.
#include "platform/cpu_count.h"

#include <gtest/gtest.h>

#include <thread>

namespace zepra {
namespace {

TEST(UsableCpuCount, IsAtLeastOneAndAtMostTheMachines) {
  unsigned count = usable_cpu_count();
  EXPECT_GE(count, 1u);
  unsigned machine = std::thread::hardware_concurrency();
  if (machine > 0) {
    EXPECT_LE(count, machine);
  }
}

}  // namespace
}  // namespace zepra
