// Picking and forcing the vector level.
#include "vector/vector_level.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace zepra {
namespace {

TEST(VectorLevel, TheScalarLevelRunsEverywhereAndLevelsBelowTheBestRunToo) {
  EXPECT_TRUE(can_run(vector_level::scalar));
  for (vector_level level : kAllVectorLevels) {
    EXPECT_EQ(level <= best_vector_level(), can_run(level)) << vector_level_name(level);
  }
#if defined(__x86_64__)
  EXPECT_TRUE(can_run(vector_level::sse2));
#else
  EXPECT_EQ(vector_level::scalar, best_vector_level());
#endif
  std::string runnable;
  for (vector_level level : kAllVectorLevels) {
    if (can_run(level)) runnable += std::string(" ") + vector_level_name(level);
  }
  RecordProperty("runnable_levels", runnable);
  std::cout << "vector levels this CPU runs:" << runnable << "\n";
}

TEST(VectorLevel, ForcingChangesTheActiveLevelOnlyToARunnableOne) {
  EXPECT_EQ(best_vector_level(), active_vector_level());
  EXPECT_TRUE(force_vector_level(vector_level::scalar));
  EXPECT_EQ(vector_level::scalar, active_vector_level());
  for (vector_level level : kAllVectorLevels) {
    EXPECT_EQ(can_run(level), force_vector_level(level));
    EXPECT_EQ(can_run(level) ? level : vector_level::scalar, active_vector_level());
    force_vector_level(vector_level::scalar);
  }
  force_vector_level(best_vector_level());
  EXPECT_EQ(best_vector_level(), active_vector_level());
}

TEST(VectorLevel, Names) {
  EXPECT_STREQ("scalar", vector_level_name(vector_level::scalar));
  EXPECT_STREQ("sse2", vector_level_name(vector_level::sse2));
  EXPECT_STREQ("ssse3", vector_level_name(vector_level::ssse3));
  EXPECT_STREQ("avx2", vector_level_name(vector_level::avx2));
}

}  // namespace
}  // namespace zepra
