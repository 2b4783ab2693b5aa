// The vector levels a test runs its cases at: every level this CPU and build can run, each
// forced in turn, the best one restored after each test.
#ifndef ZEPRA_TESTS_VECTOR_VECTOR_TEST_LEVELS_H_
#define ZEPRA_TESTS_VECTOR_VECTOR_TEST_LEVELS_H_

#include <gtest/gtest.h>

#include <string>

#include "vector/vector_level.h"

namespace zepra {

class at_each_level : public ::testing::TestWithParam<vector_level> {
 protected:
  void SetUp() override {
    if (!can_run(GetParam())) GTEST_SKIP() << "this CPU cannot run " << name(GetParam());
    ASSERT_TRUE(force_vector_level(GetParam()));
  }
  void TearDown() override { force_vector_level(best_vector_level()); }

  static std::string name(vector_level level) { return vector_level_name(level); }
};

inline std::string level_test_name(const ::testing::TestParamInfo<vector_level>& info) {
  return vector_level_name(info.param);
}

}  // namespace zepra

#define ZEPRA_AT_EACH_VECTOR_LEVEL(suite)                                               \
  INSTANTIATE_TEST_SUITE_P(Levels, suite, ::testing::ValuesIn(::zepra::kAllVectorLevels), \
                           ::zepra::level_test_name)

#endif  // ZEPRA_TESTS_VECTOR_VECTOR_TEST_LEVELS_H_
