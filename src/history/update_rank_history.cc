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

// Fills the previous-ranking tables; a rank file that cannot be opened leaves them empty.
void read_previous_ranking(tally_store& store, file_system& files) {
  store.prev_count = 0;
  std::unique_ptr<byte_source> source = files.open_for_reading(store.prev_rank_path);
  if (source == nullptr) return;
  log_reader reader;
  reader.open(std::move(source));
  read_rank_file(store, reader);
}

}  // namespace

void update_rank_history(tally_store& store, file_system& files, output_sink& err) {
  read_previous_ranking(store, files);
  set_change_marks(store);
  if (!files.write_file(store.next_rank_path, rank_file_bytes(store))) {
    // Losing the next rank file silently would lose the next period's comparison.
    std::string message;
    append_text(message, texts::kCannotWrite, {std::string_view(store.next_rank_path)});
    err.write(message);
  }
}

}  // namespace zepra
