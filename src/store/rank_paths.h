// rank_paths: the two rank files of a run, the previous period's to read and the next to write.
//
// Built once, after the settings decide the tally (its rank extension), by make_rank_paths
// (driver/command_line.h); update_rank_history reads them and the run prints them.
#ifndef ZEPRA_STORE_RANK_PATHS_H_
#define ZEPRA_STORE_RANK_PATHS_H_

#include <string>

namespace zepra {

struct rank_paths {
  std::string prev_rank_path;
  bool prev_rank_named = false;  // rank_file_name was given on the command line
  std::string next_rank_path;
};

}  // namespace zepra

#endif  // ZEPRA_STORE_RANK_PATHS_H_
