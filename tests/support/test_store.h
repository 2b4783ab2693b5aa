// Test support: every part of a run's state in one value, with the command of the run.
//
// A test fills the parts as the stages before its stage would leave them and hands the stage
// the parts it takes: a test_store binds to a reference to each part. commanded() and tallied()
// give the rows of the tally table that the run would hand its stages: the command's row, and
// the row its command and settings tally (tally_mode.h).
#ifndef ZEPRA_TESTS_SUPPORT_TEST_STORE_H_
#define ZEPRA_TESTS_SUPPORT_TEST_STORE_H_

#include "store/poster_record.h"
#include "store/rank_paths.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra::testing {

struct test_store : tally_settings, run_period, rank_paths, run_tally {
  run_command command = run_command::posts;
};

inline const tally_mode& commanded(const test_store& s) { return mode_of(s.command); }
inline const tally_mode& tallied(const test_store& s) {
  return tallied_mode(mode_of(s.command), s);
}

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_TEST_STORE_H_
