// The rank history step.
#include "history/update_rank_history.h"

#include <string>
#include <string_view>

#include "history/change_mark.h"
#include "history/rank_file.h"
#include "reader/log_reader.h"
#include "text/text_format.h"
#include "text/texts.h"

namespace zepra {
namespace {

void say(output_sink& err, std::string_view format, const std::string& path) {
  std::string message;
  append_text(message, format, {std::string_view(path)});
  err.write(message);
}

// Fills the previous-ranking tables; a missing rank file leaves them empty.
read_outcome read_previous_ranking(tally_store& store, file_system& files, output_sink& err) {
  store.prev_count = 0;
  opened_file previous = files.open_regular_file(store.prev_rank_path);
  switch (previous.status) {
    case open_status::missing:
      // A mistyped name would otherwise mark every poster new without a word.
      if (store.prev_rank_named) say(err, texts::kPrevRankMissing, store.prev_rank_path);
      return read_outcome::complete;
    case open_status::cannot_open:
      return read_outcome::read_error;
    case open_status::opened:
      break;
  }
  log_reader reader;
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
  if (store.sum_counts[0] == 0) {
    // An empty log, the wrong file or the wrong period: replacing the rank file with an empty
    // ranking would mark every poster new in the next period.
    say(err, texts::kNothingTallied, store.next_rank_path);
    return history_outcome::kept;
  }
  if (!files.write_file(store.next_rank_path, rank_file_bytes(store))) {
    // Losing the next rank file silently would lose the next period's comparison.
    say(err, texts::kCannotWrite, store.next_rank_path);
    return history_outcome::write_failed;
  }
  return history_outcome::written;
}

}  // namespace zepra
