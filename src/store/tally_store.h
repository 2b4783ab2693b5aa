// The tally store: the whole state of one run, its parts side by side.
#ifndef ZEPRA_STORE_TALLY_STORE_H_
#define ZEPRA_STORE_TALLY_STORE_H_

#include <string>

#include "store/poster_record.h"
#include "store/rank_paths.h"
#include "store/run_period.h"
#include "store/run_tally.h"
#include "store/tally_mode.h"
#include "store/tally_settings.h"

namespace zepra {

struct tally_store : tally_settings, run_period, rank_paths, run_tally {
  run_command command = run_command::posts;
  std::string program_dir;
};

// The row the store's command and settings tally.
inline const tally_mode& tallied(const tally_store& s) {
  return tallied_mode(mode_of(s.command), s);
}

}  // namespace zepra

#endif  // ZEPRA_STORE_TALLY_STORE_H_
