// Picking and forcing the vector level.
#include "vector/vector_level.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace zepra {
namespace {

// Holds the level functions to one yardstick, can_run: the best level must be the last runnable
// entry of kAllVectorLevels, and forcing must succeed just where can_run agrees. A forced level
// stays active after the call, so the forcing test ends by restoring the best one.
TEST(VectorLevel, TheScalarLevelRunsEverywhereAndEachMachineRunsItsOwnChain) {
  EXPECT_TRUE(can_run(vector_level::scalar));
  // The best level is the last one this machine runs, and it runs every level of its chain up
  // to the best.
  vector_level last = vector_level::scalar;
  // No break at the first refusal: on aarch64 the x86 levels are refused, and neon must still be
  // reached.
  for (vector_level level : kAllVectorLevels) {
    if (can_run(level)) last = level;
  }
  EXPECT_EQ(last, best_vector_level());
#if defined(__x86_64__)
  EXPECT_TRUE(can_run(vector_level::sse2));
  EXPECT_FALSE(can_run(vector_level::neon));
  if (can_run(vector_level::avx2)) {
    EXPECT_TRUE(can_run(vector_level::ssse3));
  }
  if (can_run(vector_level::avx512)) {
    EXPECT_TRUE(can_run(vector_level::avx2));
  }
#elif defined(__aarch64__)
  EXPECT_TRUE(can_run(vector_level::neon));
  EXPECT_EQ(vector_level::neon, best_vector_level());
  for (vector_level level :
       {vector_level::sse2, vector_level::ssse3, vector_level::avx2, vector_level::avx512}) {
    EXPECT_FALSE(can_run(level)) << vector_level_name(level);
  }
#else
  EXPECT_EQ(vector_level::scalar, best_vector_level());
#endif
  // Each name brings its own leading space, so the label printed below ends at its colon.
  std::string runnable;
  for (vector_level level : kAllVectorLevels) {
    if (can_run(level)) runnable += std::string(" ") + vector_level_name(level);
  }
  RecordProperty("runnable_levels", runnable);
  std::cout << "vector levels this CPU runs:" << runnable << "\n";
}

TEST(VectorLevel, ForcingChangesTheActiveLevelOnlyToARunnableOne) {
  // Holds only if no earlier test in the process left another level forced.
  EXPECT_EQ(best_vector_level(), active_vector_level());
  EXPECT_TRUE(force_vector_level(vector_level::scalar));
  EXPECT_EQ(vector_level::scalar, active_vector_level());
  for (vector_level level : kAllVectorLevels) {
    EXPECT_EQ(can_run(level), force_vector_level(level));
    // A refused level must leave scalar active, as on x86-64, where forcing neon returns false.
    // The reset below makes scalar the known start of each round.
    EXPECT_EQ(can_run(level) ? level : vector_level::scalar, active_vector_level());
    force_vector_level(vector_level::scalar);
  }
  force_vector_level(best_vector_level());
  EXPECT_EQ(best_vector_level(), active_vector_level());
}

// level_test_name also uses these names as test name suffixes, which GoogleTest requires to be
// unique and alphanumeric or underscore.
TEST(VectorLevel, Names) {
  EXPECT_STREQ("scalar", vector_level_name(vector_level::scalar));
  EXPECT_STREQ("sse2", vector_level_name(vector_level::sse2));
  EXPECT_STREQ("ssse3", vector_level_name(vector_level::ssse3));
  EXPECT_STREQ("avx2", vector_level_name(vector_level::avx2));
  EXPECT_STREQ("avx512", vector_level_name(vector_level::avx512));
  EXPECT_STREQ("neon", vector_level_name(vector_level::neon));
}

}  // namespace
}  // namespace zepra
