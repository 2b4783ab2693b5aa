// Test support: the vector levels a test runs its checks at: every level this machine can run,
// the scalar level included, each forced in turn, and the best one restored afterwards.
//
// Two forms over the one list (kAllVectorLevels, as far as can_run() accepts them):
// for_each_vector_level(check) runs `check` once per level inside one test, the level named in
// a trace; a TEST_P of a fixture derived from at_each_level, instantiated with
// ZEPRA_AT_EACH_VECTOR_LEVEL(fixture), is one test per level, skipped where the CPU cannot run
// it. Within either, with_scalar_level(check) runs `check` on the scalar kernels and forces the
// test's level again, so that a check can compare a level with the scalar one.
#ifndef ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_
#define ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_

#include <gtest/gtest.h>

#include <string>

#include "vector/vector_level.h"

namespace zepra::testing {

// The level the harness forced for the check running now.
inline vector_level& level_under_test() {
  static vector_level level = best_vector_level();
  return level;
}

// Forces `level` for the checks that follow; false when this CPU cannot run it.
inline bool test_at_level(vector_level level) {
  if (!force_vector_level(level)) return false;
  level_under_test() = level;
  return true;
}

inline void restore_best_level() { test_at_level(best_vector_level()); }

template <typename check>
void for_each_vector_level(check run) {
  for (vector_level level : kAllVectorLevels) {
    if (!test_at_level(level)) continue;
    SCOPED_TRACE(::testing::Message() << "vector level " << vector_level_name(level));
    run();
  }
  restore_best_level();
}

template <typename check>
void with_scalar_level(check run) {
  vector_level level = level_under_test();
  force_vector_level(vector_level::scalar);
  run();
  force_vector_level(level);
}

class at_each_level : public ::testing::TestWithParam<vector_level> {
 protected:
  void SetUp() override {
    if (!can_run(GetParam())) {
      GTEST_SKIP() << "this CPU cannot run " << vector_level_name(GetParam());
    }
    ASSERT_TRUE(test_at_level(GetParam()));
  }
  void TearDown() override { restore_best_level(); }
};

inline std::string level_test_name(const ::testing::TestParamInfo<vector_level>& info) {
  return vector_level_name(info.param);
}

}  // namespace zepra::testing

#define ZEPRA_AT_EACH_VECTOR_LEVEL(fixture)                                                 \
  INSTANTIATE_TEST_SUITE_P(Levels, fixture, ::testing::ValuesIn(::zepra::kAllVectorLevels), \
                           ::zepra::testing::level_test_name)

#endif  // ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_
