// The rank history step: the previous rank file read (a missing one is no error), the marks
// set, and the next rank file written unless the period tallied nothing.
#include "history/update_rank_history.h"

#include <string>
#include <string_view>

#include "history/change_mark.h"
#include "history/rank_file.h"
#include "reader/input_reader.h"
#include "text/say.h"
#include "text/texts.h"

namespace zepra {
namespace {

// Fills the previous-ranking tables; a missing rank file leaves them empty.
read_outcome read_previous_ranking(const rank_paths& paths, run_tally& tally, file_system& files,
                                   output_sink& err) {
  tally.prev_count = 0;
  opened_file previous = files.open_regular_file(paths.prev_rank_path);
  switch (previous.status) {
    case open_status::missing:
      // A mistyped name would otherwise mark every poster new without a word.
      if (paths.prev_rank_named) {
        say(err, texts::kPrevRankMissing, {std::string_view(paths.prev_rank_path)});
      }
      return read_outcome::complete;
    case open_status::cannot_open:
      return read_outcome::read_error;
    case open_status::opened:
      break;
  }
  input_reader reader;
  reader.open(std::move(previous.source));
  return read_rank_file(tally, reader);
}

}  // namespace

history_outcome update_rank_history(const rank_paths& paths, run_tally& tally, file_system& files,
                                    output_sink& err) {
  if (read_previous_ranking(paths, tally, files, err) == read_outcome::read_error) {
    tally.prev_count = 0;
    return history_outcome::read_error;
  }
  set_change_marks(tally);
  if (tally.totals.sum_count == 0) {
    // An empty log, the wrong file or the wrong period: replacing the rank file with an empty
    // ranking would mark every poster new in the next period.
    say(err, texts::kNothingTallied, {std::string_view(paths.next_rank_path)});
    return history_outcome::kept;
  }
  // Losing the next rank file silently would lose the next period's comparison.
  if (!write_output_file(files, paths.next_rank_path, rank_file_bytes(tally), err)) {
    return history_outcome::write_failed;
  }
  return history_outcome::written;
}

}  // namespace zepra
