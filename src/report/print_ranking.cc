// The console ranking: the ranking table in its console variant.
#include "report/print_ranking.h"

#include "report/ranking_layout.h"

namespace zepra {

void print_ranking(const tally_settings& settings, const tally_mode& tallied,
                   const run_tally& tally, std::string& out) {
  append_ranking_table(settings, tally, choose_layout(tallied, layout_target::console), out);
}

}  // namespace zepra
