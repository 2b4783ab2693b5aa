// The console ranking: the ranking table in its console variant.
#include "report/print_ranking.h"

#include "report/ranking_layout.h"

namespace zepra {

void print_ranking(const tally_store& store, std::string& out) {
  append_ranking_table(store, choose_layout(store, layout_target::console), out);
}

}  // namespace zepra
