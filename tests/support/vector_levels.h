// Test support: runs a check once per vector level this machine can run, the scalar level
// included, and leaves the best level active afterwards.
#ifndef ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_
#define ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_

#include <gtest/gtest.h>

#include "vector/vector_level.h"

namespace zepra::testing {

template <typename check>
void for_each_vector_level(check run) {
  for (vector_level level : kAllVectorLevels) {
    if (!force_vector_level(level)) continue;
    SCOPED_TRACE(::testing::Message() << "vector level " << vector_level_name(level));
    run();
  }
  force_vector_level(best_vector_level());
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_VECTOR_LEVELS_H_
