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
read_outcome read_previous_ranking(tally_store& store, file_system& files, output_sink& err) {
  store.prev_count = 0;
  opened_file previous = files.open_regular_file(store.prev_rank_path);
  switch (previous.status) {
    case open_status::missing:
      // A mistyped name would otherwise mark every poster new without a word.
      if (store.prev_rank_named) {
        say(err, texts::kPrevRankMissing, {std::string_view(store.prev_rank_path)});
      }
      return read_outcome::complete;
    case open_status::cannot_open:
      return read_outcome::read_error;
    case open_status::opened:
      break;
  }
  input_reader reader;
  reader.open(std::move(previous.source));
  return read_rank_file(store, reader);
}

}  // namespace

history_outcome update_rank_history(tally_store& store, file_system& files, output_sink& err) {
  if (read_previous_ranking(store, files, err) == read_outcome::read_error) {
    store.prev_count = 0;
    return history_outcome::read_error;
  }
  set_change_marks(store);
  if (store.totals.sum_count == 0) {
    // An empty log, the wrong file or the wrong period: replacing the rank file with an empty
    // ranking would mark every poster new in the next period.
    say(err, texts::kNothingTallied, {std::string_view(store.next_rank_path)});
    return history_outcome::kept;
  }
  // Losing the next rank file silently would lose the next period's comparison.
  if (!write_output_file(files, store.next_rank_path, rank_file_bytes(store), err)) {
    return history_outcome::write_failed;
  }
  return history_outcome::written;
}

}  // namespace zepra
