// The rank history step.
#include "history/update_rank_history.h"

namespace zepra {

void update_rank_history(tally_store&, file_system&, output_sink&) {}

}  // namespace zepra
