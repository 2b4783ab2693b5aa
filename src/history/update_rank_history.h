// update_rank_history: carries the ranking from one period to the next.
//
// Expects the poster records ranked (rank_posters). Reads the previous rank file at
// prev_rank_path into the previous ranking. One that is missing (nothing there, or not
// a regular file) leaves no previous entry; when it was named on the command line
// (prev_rank_named), `err` says so, since every poster is then new. Marks each poster's three
// ranks against the first entry with its ID (set_change_marks: all three kNewEntry when there
// is none), then writes the next rank file at next_rank_path (its format: rank_file.h). The
// previous file is closed before the next is written, so both paths may name the same file.
//
// Outcomes: written; kept when nothing was tallied (the totals' sum is 0): the file at
// next_rank_path is left as it was, so a wrong log or period costs no history, and `err` says
// so; write_failed when the next rank file cannot be written, which `err` reports (the run
// goes on); read_error when the previous rank file is there but cannot be opened or read:
// nothing is marked or written.
#ifndef ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_
#define ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/rank_paths.h"
#include "store/run_tally.h"

namespace zepra {

enum class history_outcome { written, kept, write_failed, read_error };

history_outcome update_rank_history(const rank_paths& paths, run_tally& tally, file_system& files,
                                    output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_
