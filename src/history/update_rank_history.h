// update_rank_history: carries the ranking from one period to the next.
//
// Expects the poster tables ranked (rank_posters). Reads the previous rank file at
// prev_rank_path into the previous-ranking tables; a file that
// cannot be opened is no error and leaves no previous entry. Marks each poster's three ranks
// against the first entry with its ID (set_change_marks: all three kNewEntry when there is
// none), then writes the next rank file at next_rank_path: "%3d" entries, then "%s%3d%3d%3d"
// per slot. The previous file is closed before the next is written, so both paths may name the
// same file. A next rank file that cannot be written is reported on `err`; the run goes on.
#ifndef ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_
#define ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "store/tally_store.h"

namespace zepra {

void update_rank_history(tally_store& store, file_system& files, output_sink& err);

}  // namespace zepra

#endif  // ZEPRA_HISTORY_UPDATE_RANK_HISTORY_H_
